// The progress bootstrap of the world-select screen and the process-wide copy of every level record.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/preferences.hpp"
#include "progress/Player.hpp"

namespace engine {
class World;
}

// The world keeps one: every level record, level L at index L - 1, read anew at each start of the
// world-select screen and kept across scene loads.
struct DataLoaderState {
    std::vector<Player> DataPlayer;
};

class DataLoader : public engine::Behaviour {
public:
    // The world buttons: child 0 the lock overlay, child 1 the label counting the open levels.
    std::array<engine::Ref<engine::GameObject>, 3> worlds;

    static constexpr int kLevels = progress::kLevels;
    static constexpr int kLevelsPerWorld = 99;
    // A "DATA" text that could not be read whole is kept under one of a few numbered keys beneath this one
    // before it is repaired or replaced: a new copy takes the place of the oldest, never of a newer one.
    static constexpr const char* kSetAsideKey = "DATA.unreadable";
    static constexpr int kKeptSetAside = 3;
    static std::string setAsideKey(int n);

    static std::vector<Player>& DataPlayer(engine::World& world);

    // Open records among the levels of world worldindex (0..2) of l.
    static int UnlockCount(const std::vector<Player>& l, int worldindex);
    // A world is open exactly when its first level is.
    static bool worldOpen(const std::vector<Player>& l, int worldindex);

    // The screen start: seeds "DATA" from "WorldData" on the first run, then fills DataPlayer from "DATA".
    // A "DATA" read only in part is kept aside and repaired, its lost values and levels from the default;
    // one that is absent or wholly unreadable is kept aside and the default seeded again. Without a
    // readable default nothing is seeded and DataPlayer stays empty.
    static void bootstrap(engine::World& world);

    // Stores a won level (keeping the better stars and score) and opens the next one, in the store, in one
    // write, and in DataPlayer; the next level's record, or none after the last level or when the store
    // is unreadable.
    static std::optional<Player> recordWin(engine::World& world, const Player& won);

    // Shows each world open with its count of open levels, or closed behind its lock.
    void setWorldUnlock();

protected:
    void firstFrame() override {
        bootstrap(world());
        setWorldUnlock();
    }
};
