// Parses the command line; flags are checked per command, so one the command would ignore is reported.
#include "sim_options.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "sim_board.hpp"

namespace sim {
namespace {

constexpr std::array<std::pair<const char*, Command>, 4> kCommands{
    {{"map", Command::Map}, {"hint", Command::Hint}, {"swaps", Command::Swaps}, {"runs", Command::Runs}}};

std::vector<std::string> flagsOf(Command c) {
    std::vector<std::string> flags{"--map", "--mode"};
    if (c != Command::Map) flags.push_back("--board");
    if (c == Command::Runs) flags.insert(flags.end(), {"--at", "--type"});
    return flags;
}

bool optional(const std::string& flag) { return flag == "--mode"; }

CommandLine failure(std::string error) { return {{}, false, std::move(error)}; }

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    if (std::find(args.begin(), args.end(), "--help") != args.end()) return {{}, true, {}};
    if (args.empty()) return failure("missing command (see --help)");
    const auto named =
        std::find_if(kCommands.begin(), kCommands.end(), [&](const auto& c) { return args[0] == c.first; });
    if (named == kCommands.end()) return failure("unknown command '" + args[0] + "' (see --help)");

    const auto flags = flagsOf(named->second);
    std::map<std::string, std::string> given;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (std::find(flags.begin(), flags.end(), flag) == flags.end()) {
            return failure("unknown flag '" + flag + "' for " + args[0]);
        }
        if (given.contains(flag)) return failure(flag + " is given twice");
        if (i + 1 == args.size()) return failure(flag + " needs a value");
        given[flag] = args[++i];
    }
    for (const auto& flag : flags) {
        if (!optional(flag) && !given.contains(flag)) return failure("missing " + flag + " for " + args[0]);
    }

    CommandLine line;
    Request& r = line.request;
    r.command = named->second;
    r.mapFile = given["--map"];
    if (given.contains("--board")) r.boardFile = given["--board"];
    if (const auto mode = given.find("--mode"); mode != given.end()) {
        if (mode->second != "map" && mode->second != "classic") {
            return failure("--mode must be map or classic, not '" + mode->second + "'");
        }
        r.classic = mode->second == "classic";
    }
    if (r.command != Command::Runs) return line;
    const auto at = parseCell(given["--at"]);
    if (!at) return failure("--at must be X,Y with X 0 to 6 and Y 0 to 8, not '" + given["--at"] + "'");
    const auto type = parsePieceType(given["--type"]);
    if (!type) return failure("--type must be a piece type (0 to 6, 9 or 99), not '" + given["--type"] + "'");
    r.at = *at;
    r.type = *type;
    return line;
}

std::string usage() {
    return R"(usage: starfall-sim COMMAND --map FILE [--board FILE] [--mode map|classic]

Answers from the game's board rules, without a window, on a level map and a board of pieces.

commands:
  map   --map M                            the layout codes as read, then "cells N", the cells built
  hint  --map M --board B                  the swap the hint would show, "x1,y1 x2,y2", or "none"
  swaps --map M --board B                  for each two neighbouring pieces, what selecting the first
                                           and touching the second does: sweep, stands or bounces
  runs  --map M --board B --at X,Y --type T
                                           the row and the column run a piece of type T makes at X,Y

files:
  map    9 lines of 7 tab-separated layout codes, top row first (the game's level map format)
  board  9 lines of 7 whitespace-separated pieces, top row first: 0 to 6, 9 (colour bomb),
         99 (star) or . for none
  Cells are x,y: column x from the left (0 to 6), row y from the bottom (0 to 8).

flags:
  --mode map|classic   map (default): codes of 0 and below are holes; classic: every cell exists
  --help               print this and exit

exit status: 0 done, 2 bad input (one line on stderr)
)";
}

}  // namespace sim
