// The command line of starfall-sim: the command, its files and flags, and the usage text.
#pragma once

#include <string>
#include <vector>

#include "rules/board.hpp"

namespace sim {

enum class Command { Map, Hint, Swaps, Runs };

struct Request {
    Command command = Command::Map;
    std::string mapFile;
    std::string boardFile;  // empty for map
    bool classic = false;
    board::GridPos at = board::kNoPos;  // runs only
    int type = 0;                       // runs only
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
