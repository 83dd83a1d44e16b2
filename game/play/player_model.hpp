// How the autoplayer plays like a person: how long it looks before each swap and which swap it sees.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/random.hpp"
#include "play/swap_choice.hpp"

namespace autoplay {

// Think times are log-normal, as people's reaction times are: most near the median, a few much slower.
struct PlayerModel {
    std::string_view name;
    float thinkMedian = 1.0f;  // seconds of game time on a still board before a swap
    float thinkSpread = 0;     // the spread of the log of the think time; 0 thinks the median every time
    float thinkLeast = 1.0f, thinkMost = 1.0f;
    double bestShare = 1;   // how often it sees the best swap
    double plainShare = 0;  // how often it plays whichever swap catches its eye, any that makes a run
    // The rest of the time it plays one of the better third of the swaps on offer.
};

// casual, regular and expert; expert is greedy after a second's look, draws nothing from its stream, and
// so plays exactly as the autoplayer always has.
const std::vector<PlayerModel>& playerModels();
std::optional<PlayerModel> playerNamed(std::string_view name);
const PlayerModel& expertPlayer();

// The same player, looking the given seconds at every still board.
PlayerModel thinkingFor(PlayerModel player, float seconds);
// The seconds it looks at this still board, drawn from its own stream.
float thinkTime(const PlayerModel& player, engine::Random& stream);
// The swap it plays among those ranked; none when there is none. Never a swap that bounces.
std::optional<Choice> chooseAs(const PlayerModel& player, const std::vector<Choice>& ranked,
                               engine::Random& stream);

}  // namespace autoplay
