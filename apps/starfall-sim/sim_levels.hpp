// Many levels played in worker processes, each run a `starfall-sim play` of its own; the lines come back
// in level and seed order, followed by a summary per world.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim_options.hpp"
#include "sim_play.hpp"

namespace sim {

// Reads back a map level's line of formatPlay.
std::optional<PlayResult> parsePlay(const std::string& line);

struct WorldSummary {
    int world = 0;  // 1 to 3
    int runs = 0;
    double winRate = 0;
    double timeLeft[3]{};   // lower quartile, median, upper quartile; a lost run has none left
    double starShare[4]{};  // runs ending with 0, 1, 2 and 3 stars
};
std::vector<WorldSummary> summarise(const std::vector<PlayResult>& runs);
std::string formatSummary(const WorldSummary& s);

// Runs the request's levels and seeds with `program` as each worker and prints as they finish in order;
// the exit status: 0 when every run ended, 1 when one failed (its message on stderr).
int playLevels(const Request& r, const std::string& program);

}  // namespace sim
