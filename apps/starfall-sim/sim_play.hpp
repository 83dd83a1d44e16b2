// One level played by the autoplayer on the real play scene, headless, and its result as a JSON line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "play/player_model.hpp"

namespace sim {

struct PlayResult {
    int level = 1;  // 0 for classic
    std::uint64_t seed = 0;
    bool won = false;
    float timeLeft = 0;      // seconds on the clock when the level ended
    std::int64_t score = 0;  // with the time bonus of a win, as the win dialog shows it
    int stars = 0;
    int moves = 0;
    int reshuffles = 0;    // boards rebuilt because no swap was left
    int levelReached = 0;  // classic
    std::uint64_t frames = 0;
};

// Plays level 1 to 297, or 0 for classic, until it is won or lost; nothing when it would not end, with
// the reason in error.
std::optional<PlayResult> playLevel(int level, std::uint64_t seed, const autoplay::PlayerModel& player,
                                    std::string& error);
// The player a request names, with its think time fixed when one is given; none for a name it does not
// know, with the reason in error.
std::optional<autoplay::PlayerModel> requestedPlayer(const std::string& name, std::optional<float> think,
                                                     std::string& error);
std::string formatPlay(const PlayResult& r);

}  // namespace sim
