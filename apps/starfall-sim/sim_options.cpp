// Parses the command line; flags are checked per command, so one the command would ignore is reported.
#include "sim_options.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <utility>

#include "sim_board.hpp"

namespace sim {
namespace {

// Turns the arguments into a filled Request or a one-line error, and holds the help text.
// parseCommandLine finds the command in this table, collects the flags that flagsOf allows, and
// asks optional which of them may be absent. Only then are values converted: readPlayFlags serves
// play, levels and monkey, while the board commands are handled in parseCommandLine itself. The
// first problem ends the parse, and no file is opened here.
constexpr std::array<std::pair<const char*, Command>, 7> kCommands{{{"map", Command::Map},
                                                                    {"hint", Command::Hint},
                                                                    {"swaps", Command::Swaps},
                                                                    {"runs", Command::Runs},
                                                                    {"play", Command::Play},
                                                                    {"levels", Command::Levels},
                                                                    {"monkey", Command::Monkey}}};

// A monkey run of a year of game time would take days; more is a typing error.
constexpr double kMostMonkeySeconds = 365.0 * 24 * 3600;

// This list both admits flags and drives the search for missing ones, so a new flag belongs here
// and, unless it is required, in optional as well. The order matters a little: the first missing
// flag in it is the one reported.
std::vector<std::string> flagsOf(Command c) {
    if (c == Command::Play) return {"--level", "--seed", "--player", "--think"};
    if (c == Command::Levels) return {"--seeds", "--jobs", "--player", "--think", "--from", "--to"};
    if (c == Command::Monkey) return {"--seconds", "--seed"};
    std::vector<std::string> flags{"--map", "--mode"};
    if (c != Command::Map) flags.push_back("--board");
    if (c == Command::Runs) flags.insert(flags.end(), {"--at", "--type"});
    return flags;
}

// Every flag of levels may be left out. --seed is required for play but not for monkey, and the
// flags not named here, such as --map, --board or --seconds, are required wherever flagsOf lists
// them.
bool optional(Command c, const std::string& flag) {
    return c == Command::Levels || flag == "--mode" || flag == "--think" || flag == "--player" ||
           (c == Command::Monkey && flag == "--seed");
}

// The request is a default one, so values read before the error do not reach the caller.
CommandLine failure(std::string error) { return {{}, false, std::move(error)}; }

// Both limits are included. Text that is no number and a number out of range give the same empty
// result, which lets callers use one message for both.
std::optional<int> wholeIn(const std::string& text, int least, int most) {
    const auto n = parseInt(text);
    if (!n || *n < least || *n > most) return std::nullopt;
    return n;
}

std::optional<float> seconds(const std::string& text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be compared too: "2s"
    // would otherwise pass as 2. The range is written as a negation because every comparison with
    // NaN is false, and so "nan" is refused as well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(value >= 0 && value <= 60))
        return std::nullopt;
    return value;
}

// The flags of play and levels, each checked against its range.
std::string readPlayFlags(std::map<std::string, std::string>& given, Request& r) {
    // A flag that was not given leaves the default of Request in place. An empty return means
    // success; after an error r may be half filled, which does no harm because the caller then
    // answers with a fresh request.
    if (const auto think = given.find("--think"); think != given.end()) {
        const auto t = seconds(think->second);
        if (!t) return "--think must be seconds from 0 to 60, not '" + think->second + "'";
        r.think = *t;
    }
    // The name is copied as typed, with no check against the known players at this point.
    if (given.contains("--player")) r.player = given["--player"];
    if (given.contains("--level")) {
        const std::string& text = given["--level"];
        // The word classic is the only way to get level 0; a typed "0" is below the range and
        // refused.
        const auto n = text == "classic" ? std::optional<int>(0) : wholeIn(text, 1, kLevels);
        if (!n) return "--level must be a level from 1 to 297 or 'classic', not '" + text + "'";
        r.level = *n;
    }
    if (given.contains("--seconds")) {
        const std::string& text = given["--seconds"];
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The same whole-text rule as for --think, but here 0 is refused, and infinity fails
        // against the upper limit.
        if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
            !(value > 0 && value <= kMostMonkeySeconds))
            return "--seconds must be game seconds above 0 and up to a year, not '" + text + "'";
        r.seconds = value;
    }
    if (given.contains("--seed")) {
        const std::string& text = given["--seed"];
        std::uint64_t seed = 0;
        // Reading into an unsigned type accepts no minus sign, so "-1" is an error and does not
        // wrap around. A number too large for 64 bits is reported through error.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            return "--seed must be a whole number, not '" + text + "'";
        r.seed = seed;
    }
    // Ties each flag to the field it fills, so the four counts share one check and one message.
    const std::pair<const char*, int*> counts[] = {
        {"--seeds", &r.seeds}, {"--jobs", &r.jobs}, {"--from", &r.from}, {"--to", &r.to}};
    for (const auto& [flag, field] : counts) {
        if (!given.contains(flag)) continue;
        // The flag is made a std::string because == on two char pointers would compare addresses,
        // not letters.
        const int most = std::string(flag) == "--seeds"  ? 1000
                         : std::string(flag) == "--jobs" ? 256
                                                         : kLevels;
        // The least is 1 for all four, so --jobs 0 cannot be typed; the 0 that means one per core
        // comes only from leaving the flag out.
        const auto n = wholeIn(given[flag], 1, most);
        if (!n)
            return std::string(flag) + " must be a whole number from 1 to " + std::to_string(most) +
                   ", not '" + given[flag] + "'";
        *field = *n;
    }
    // Tested after the defaults are in: --from 200 alone gives 200 to 297, and --to 50 alone gives
    // 1 to 50. For play and monkey the defaults pass.
    if (r.from > r.to) return "--from must not be above --to";
    return {};
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    // Comes before every other test, so --help wins anywhere in the line, even after an unknown
    // command or in the place of a value.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) return {{}, true, {}};
    if (args.empty()) return failure("missing command (see --help)");
    const auto named =
        std::find_if(kCommands.begin(), kCommands.end(), [&](const auto& c) { return args[0] == c.first; });
    if (named == kCommands.end()) return failure("unknown command '" + args[0] + "' (see --help)");

    const auto flags = flagsOf(named->second);
    std::map<std::string, std::string> given;
    // Starts after the command and takes two arguments a turn, the flag here and its value by the
    // ++i below.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (std::find(flags.begin(), flags.end(), flag) == flags.end()) {
            return failure("unknown flag '" + flag + "' for " + args[0]);
        }
        if (given.contains(flag)) return failure(flag + " is given twice");
        if (i + 1 == args.size()) return failure(flag + " needs a value");
        // The value is taken whatever it looks like, so in "--seed -1" the "-1" gets as far as the
        // number check and is named in its message.
        given[flag] = args[++i];
    }
    // Runs before any value is read, so a missing flag is reported ahead of a bad value.
    for (const auto& flag : flags) {
        if (!optional(named->second, flag) && !given.contains(flag))
            return failure("missing " + flag + " for " + args[0]);
    }

    CommandLine line;
    // Refers into line, so filling r fills what is returned.
    Request& r = line.request;
    r.command = named->second;
    if (r.command == Command::Play || r.command == Command::Levels || r.command == Command::Monkey) {
        if (std::string error = readPlayFlags(given, r); !error.empty()) return failure(error);
        return line;
    }
    // operator[] would insert an empty text for an absent key, but --map is required for every
    // command that gets here. The same holds for --at and --type, which are read for runs alone.
    r.mapFile = given["--map"];
    // The map command does not accept --board, so its boardFile stays empty.
    if (given.contains("--board")) r.boardFile = given["--board"];
    if (const auto mode = given.find("--mode"); mode != given.end()) {
        if (mode->second != "map" && mode->second != "classic") {
            return failure("--mode must be map or classic, not '" + mode->second + "'");
        }
        r.classic = mode->second == "classic";
    }
    // The other board commands are complete here and keep the default at and type.
    if (r.command != Command::Runs) return line;
    const auto at = parseCell(given["--at"]);
    if (!at) return failure("--at must be X,Y with X 0 to 6 and Y 0 to 8, not '" + given["--at"] + "'");
    const auto type = parsePieceType(given["--type"]);
    if (!type) return failure("--type must be a piece type (0 to 6, 9 or 99), not '" + given["--type"] + "'");
    r.at = *at;
    r.type = *type;
    return line;
}

// The ranges and defaults in this text are written out by hand. A change to kLevels, to the limits
// in readPlayFlags or to the defaults of Request has to be repeated here, and the 297 in the
// --level message is typed out as well.
std::string usage() {
    return R"(usage: starfall-sim COMMAND [flags]

Answers from the game's board rules, without a window, on a level map and a board of pieces; plays levels
with the autoplayer on the real play scene, headless.

commands:
  map   --map M                            the layout codes as read, then "cells N", the cells built
  hint  --map M --board B                  the swap the hint would show, "x1,y1 x2,y2", or "none"
  swaps --map M --board B                  for each two neighbouring pieces, what selecting the first
                                           and touching the second does: sweep, stands or bounces
  runs  --map M --board B --at X,Y --type T
                                           the row and the column run a piece of type T makes at X,Y
  play  --level N|classic --seed S [--player P] [--think SECONDS]
                                           plays one level and prints one JSON object: level, seed,
                                           won, time_left, score, stars, moves, reshuffles, frames
                                           (classic: level_reached, score, moves, reshuffles, frames)
  levels [--seeds K] [--jobs J] [--player P] [--think SECONDS] [--from A] [--to B]
                                           plays levels A to B (1 to 297) with seeds 1 to K (10) in J
                                           worker processes (one per core); one JSON line per run,
                                           then per world: win rate, time left quartiles, star shares
  monkey --seconds N [--seed S]            drives the whole game from its loading scene for N seconds
                                           of game time with random presses, drags, releases and back
                                           presses, weighted towards buttons and pieces; half the levels
                                           are played by the autoplayer beneath it, and the home screen's
                                           back key quits and starts the game again on the same store.
                                           After every frame it checks that each piece of the grid names
                                           its own cell, every live piece is held by one cell, resting
                                           pieces rest at their cell, the time scale is 0 only under the
                                           pause dialog or the consent window, the level clock stands
                                           under them, and no destroyed object was used; every 20 to
                                           140 s it takes the known way back (answer or close the window
                                           on top, back out of pause, "menu" out of the win or lose
                                           dialog) and checks a playable screen comes within 30 s.
                                           Prints the checks made, what it reached and its gestures; on
                                           the first broken check, the frame and the command that
                                           repeats it, with exit status 1

files:
  map    9 lines of 7 tab-separated layout codes, top row first (the game's level map format)
  board  9 lines of 7 whitespace-separated pieces, top row first: 0 to 6, 9 (colour bomb),
         99 (star) or . for none
  Cells are x,y: column x from the left (0 to 6), row y from the bottom (0 to 8).

flags:
  --mode map|classic   map (default): codes of 0 and below are holes; classic: every cell exists
  --player P           who the autoplayer plays as: casual (about 3 s a swap, often not the best one),
                       regular (about 2 s, sometimes not the best) or expert (1 s, always the best;
                       the default); their numbers are in docs/levels.md
  --think SECONDS      how long the autoplayer looks at a still board before every swap, instead of
                       the player's own think times
  --seed S             play and monkey: the seed of the run (default 1); the same seed plays the same
  --help               print this and exit

exit status: 0 done, 1 a run failed, 2 bad input (one line on stderr)
)";
}

}  // namespace sim
