// starfall-sim: answers questions about a level map and a board of pieces from the real board code, plays
// levels with the autoplayer, and lets a monkey loose on the whole game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "rules/JewelController.hpp"
#include "rules/Supporter.hpp"
#include "rules/level_map.hpp"
#include "sim_board.hpp"
#include "sim_levels.hpp"
#include "sim_monkey.hpp"
#include "sim_options.hpp"
#include "sim_play.hpp"

using Brisella::Scripts::JewelController;

namespace {

// Exit status 2 marks input that could not be used, apart from the 1 that play and monkey return
// for a run that went wrong.
int fail(const std::string& message) {
    std::fprintf(stderr, "starfall-sim: %s\n", message.c_str());
    return 2;
}

std::optional<std::string> readFile(const std::string& path) {
    std::error_code ignored;
    // The directory test comes first because a stream may open a directory and fail only when it
    // is read. The overload with an error code does not throw, so a missing path falls through to
    // the open test below.
    if (std::filesystem::is_directory(path, ignored)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it comes back as an empty string and
    // not as nullopt.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// The program itself, started again as each worker of levels.
std::string self(const char* argv0) {
    std::error_code error;
    // The link gives the running executable whatever the working directory or the way the program
    // was called. argv[0] serves only where the link cannot be read.
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(argv0) : path.string();
}

int play(const sim::Request& r, const autoplay::PlayerModel& player) {
    std::string error;
    const auto result = sim::playLevel(r.level, r.seed, player, error);
    if (!result) {
        std::fprintf(stderr, "starfall-sim: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", sim::formatPlay(*result).c_str());
    return 0;
}

int monkey(const sim::Request& r) {
    const sim::MonkeyReport report = sim::runMonkey(r.seconds, r.seed);
    std::fputs(sim::formatMonkey(report).c_str(), stdout);
    // The report is printed either way; the exit status alone tells a caller that a rule was
    // broken.
    return report.failure ? 1 : 0;
}

// The commands that ask the board; map is answered before any board is read.
void answer(const sim::Request& r, const rules::Board& b) {
    if (r.command == sim::Command::Hint) {
        Supporter finder;
        std::printf("%s\n", sim::formatHint(finder.MoveSupportObject(b)).c_str());
    } else if (r.command == sim::Command::Swaps) {
        for (const auto& swap : sim::swapsOf(b)) std::printf("%s\n", sim::formatSwap(swap).c_str());
    } else {
        // Any command other than Hint and Swaps that gets this far lands here. The piece type
        // comes from the request and not from the board's cell.
        const int x = r.at.x, y = r.at.y;
        std::printf("%s\n%s\n", sim::formatRun("row", JewelController::RowChecker(b, r.type, x, y)).c_str(),
                    sim::formatRun("column", JewelController::ColumnChecker(b, r.type, x, y)).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const sim::CommandLine line = sim::parseCommandLine({argv + 1, argv + argc});
    if (line.help) {
        std::fputs(sim::usage().c_str(), stdout);
        return 0;
    }
    if (!line.error.empty()) return fail(line.error);
    const sim::Request& r = line.request;
    // These commands need no map or board file, so they, like Monkey, must return before the reads
    // below. The player is worked out first, so a bad player setting ends with status 2 before any
    // level starts.
    if (r.command == sim::Command::Play || r.command == sim::Command::Levels) {
        std::string error;
        const auto player = sim::requestedPlayer(r.player, r.think, error);
        if (!player) return fail(error);
        if (r.command == sim::Command::Play) return play(r, *player);
        return sim::playLevels(r, self(argv[0]));
    }
    if (r.command == sim::Command::Monkey) return monkey(r);

    const auto mapText = readFile(r.mapFile);
    if (!mapText) return fail("cannot read map file '" + r.mapFile + "'");
    const rules::LevelMapRead map = rules::readLevelMap(*mapText);
    if (!map.codes) return fail("map file '" + r.mapFile + "': " + map.error);
    if (r.command == sim::Command::Map) {
        std::printf("%scells %d\n", sim::formatMap(*map.codes).c_str(),
                    sim::cellCount(*map.codes, r.classic));
        return 0;
    }

    const auto boardText = readFile(r.boardFile);
    if (!boardText) return fail("cannot read board file '" + r.boardFile + "'");
    const sim::BoardRead pieces = sim::readBoard(*boardText);
    if (!pieces.pieces) return fail("board file '" + r.boardFile + "': " + pieces.error);
    // Classic mode skips the hole test, in step with cellCount, which counts every cell there
    // whatever its code.
    if (!r.classic) {
        if (const auto hole = sim::pieceOnHole(*pieces.pieces, *map.codes)) {
            return fail("board file '" + r.boardFile + "': " + *hole);
        }
    }
    answer(r, sim::boardOf(*map.codes, *pieces.pieces));
    return 0;
}
