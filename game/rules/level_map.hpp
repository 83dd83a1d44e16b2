// Reads the text of a level map into layout codes: 9 lines of 7 tab-separated whole numbers, top row first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/board.hpp"

namespace rules {

struct LevelMapRead {
    std::optional<Grid<int>> codes;
    std::string error;  // what was wrong, with its line and value number, when codes is empty
};

LevelMapRead readLevelMap(std::string_view text);

// "1-01" for level 1, "2-51" for level 150: the world digit and the number within the world.
std::string levelMapName(int level);

}  // namespace rules
