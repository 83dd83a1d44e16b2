// The command line of starfall-sim: the command, its files and flags, and the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/board.hpp"

namespace sim {

enum class Command { Map, Hint, Swaps, Runs, Play, Levels, Monkey };

inline constexpr int kLevels = 297;

struct Request {
    Command command = Command::Map;
    std::string mapFile;
    std::string boardFile;  // empty for map
    bool classic = false;
    rules::GridPos at = rules::kNoPos;  // runs only
    int type = 0;                       // runs only
    int level = 1;                      // play: 1 to 297, or 0 for classic
    std::uint64_t seed = 1;             // play and monkey
    double seconds = 60;                // monkey: game time
    std::string player = "expert";      // play and levels: the player the autoplayer plays as
    std::optional<float> think;         // play and levels: fixed seconds on a still board instead
    int seeds = 10;                     // levels: runs per level, seeds 1 to this
    int jobs = 0;                       // levels: worker processes, 0 for one per core
    int from = 1, to = kLevels;         // levels
};

struct CommandLine {
    Request request;
    bool help = false;
    std::string error;  // one line; set when the arguments are wrong
};

// The arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usage();

}  // namespace sim
