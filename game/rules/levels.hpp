// Where a level sits among the map's 297: its world and its number within that world.
#pragma once

#include <algorithm>

namespace rules {

inline constexpr int kWorlds = 3;
inline constexpr int kLevelsPerWorld = 99;

// The world of map level `level`, 0 to 2.
constexpr int worldOf(int level) { return level < 1 ? 0 : (level - 1) / kLevelsPerWorld; }

// 1 to 99 within each world; a classic run's levels beyond the last world count on from its start.
constexpr int levelInWorld(int level) {
    return level - kLevelsPerWorld * std::min(worldOf(level), kWorlds - 1);
}

}  // namespace rules
