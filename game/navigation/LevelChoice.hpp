// What the screens choose to play, and the one way to start it: every start of the play scene fills the
// same fields of the session (mode, record, points, where to return) from one of these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/world.hpp"
#include "progress/Player.hpp"

struct MapLoaderState;

class LevelChoice {
public:
    // A level of the world map, with the scene to go back to when it cannot be played ("" quits).
    static LevelChoice map(Player record, std::string returnScene);
    // Level `level` of a classic run that has `score` points so far; the record carries the stored best.
    static LevelChoice classic(int level, std::int64_t score, std::string returnScene);
    // The level being played, from its start; a classic level keeps the run's points.
    static LevelChoice again(const MapLoaderState& playing);

private:
    friend void playLevel(engine::World& world, const LevelChoice& choice, bool now);

    bool classic_ = false;
    std::optional<Player> record_;  // a map level's; a classic one's is made as it starts
    int classicLevel_ = 1;
    std::int64_t score_ = 0;
    std::string returnScene_;
};

// Loads the play scene with the choice, at the end of this frame, or at once when `now`.
void playLevel(engine::World& world, const LevelChoice& choice, bool now = false);
