// Runs the built starfall-sim on small map and board files and checks its output and exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "rules/level_map.hpp"
#include "test_support.hpp"

// Starts the real simulator as a child process for each case and compares its exit status, output
// and error text with what is expected. Small maps and boards are written once into a folder
// shared by the suite, and runSim starts the program inside it, sends its two output streams to
// numbered files and reads them back after it ends. The last test counts the files in that folder,
// so anything that leaves extra files there during it will make it fail. This declaration gives
// access to the environment that is handed on to the child.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Holes (0 and -1) at the corners and the left edge, ice (15) at (3, 6), a lock (24) at (4, 6).
const char* const kHolesMap =
    "0\t1\t1\t1\t1\t1\t0\n"
    "1\t1\t1\t1\t1\t1\t1\n"
    "1\t1\t2\t15\t24\t1\t1\n"
    "1\t1\t1\t1\t1\t1\t1\n"
    "-1\t1\t1\t1\t1\t1\t1\n"
    "1\t1\t1\t10\t1\t1\t1\n"
    "1\t1\t1\t1\t1\t1\t1\n"
    "1\t1\t1\t1\t1\t1\t1\n"
    "0\t1\t1\t1\t1\t1\t0\n";

// Nine rows of seven plain cells, 14 characters a line with tabs and line end; badMap relies on
// that length.
std::string plainMap() {
    std::string text;
    for (int i = 0; i < 9; ++i) text += "1\t1\t1\t1\t1\t1\t1\n";
    return text;
}

// Offset 16 is the second token of the second line: the first line takes 0 to 13, then come a 1 at
// 14 and a tab at 15.
std::string badMap() { return plainMap().replace(16, 1, "x"); }

// Below the top row every cell has the colour (x + 3y) mod 7, so no two neighbours or diagonal neighbours
// share a colour; the top row's 4 4 0 4 is then the only move.
const char* const kHintBoard =
    "4 4 0 4 0 0 1\n"
    "0 1 2 3 4 5 6\n"
    "4 5 6 0 1 2 3\n"
    "1 2 3 4 5 6 0\n"
    "5 6 0 1 2 3 4\n"
    "2 3 4 5 6 0 1\n"
    "6 0 1 2 3 4 5\n"
    "3 4 5 6 0 1 2\n"
    "0 1 2 3 4 5 6\n";

// The row of 2s is the fifth line from the top, y = 4, at x 0 to 2; the 3s fill x = 6 from y 0 to
// 2.
const char* const kRunsBoard =
    ". . . . . . .\n"
    ". . . . . . .\n"
    ". . . . . . .\n"
    ". . . . . . .\n"
    "2 2 2 . . . .\n"
    ". . . . . . .\n"
    ". . . . . . 3\n"
    ". . . . . . 3\n"
    ". . . . . . 3\n";

// A colour bomb with a colour to its right and the star above it, a column 2 2 3 2 whose top pair makes
// 2 2 2, and a lone pair in the top left corner.
const char* const kSwapsBoard =
    "5 5 . . . . .\n"
    ". . . . . . .\n"
    ". . . . . . .\n"
    ". . . . . . .\n"
    ". . . . . . .\n"
    ". . . . . . 2\n"
    ". . . . . . 3\n"
    "99 . . . . . 2\n"
    "9 1 . . . . 2\n";

// A line is 13 characters of dots and blanks plus the line end, the layout withRow counts on.
std::string emptyBoard() {
    std::string text;
    for (int i = 0; i < 9; ++i) text += ". . . . . . .\n";
    return text;
}

std::string withRow(std::string text, int line, const std::string& row) {
    const std::size_t begin = std::size_t(line - 1) * 14;
    return text.replace(begin, 13, row);
}

// The exit code stays -1 when the program could not be started or was ended by a signal, a value
// no case expects.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing output file looks the same
// as an empty one.
std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SimProgram : public ::testing::Test {
protected:
    // The fixture files, written once for the suite.
    static void SetUpTestSuite() {
        // Made before the first test and kept until the last, so the output files of earlier runs
        // remain beside the fixtures.
        folder_ = std::make_unique<TempFolder>();
        const std::pair<const char*, std::string> files[] = {
            {"holes.map", kHolesMap},
            {"plain.map", plainMap()},
            {"bad.map", badMap()},
            {"hint.board", kHintBoard},
            {"runs.board", kRunsBoard},
            {"swaps.board", kSwapsBoard},
            {"empty.board", emptyBoard()},
            {"ice.board", withRow(emptyBoard(), 3, ". . 2 2 . . .")},
            {"hole.board", withRow(emptyBoard(), 1, "5 . . . . . .")},
            {"bad.board", withRow(emptyBoard(), 4, ". 7 . . . . .")},
            {"short.board", withRow(emptyBoard(), 2, ". . . . . .  ")},
        };
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a child process reads it.
        for (const auto& [name, text] : files) std::ofstream(folder_->path() / name) << text;
    }
    static void TearDownTestSuite() { folder_.reset(); }
    static Outcome runSim(std::vector<std::string> arguments);

    static inline std::unique_ptr<TempFolder> folder_;
};

// Runs the program in the fixture folder, so that arguments name the fixture files as they are.
Outcome SimProgram::runSim(std::vector<std::string> arguments) {
    // Static, so numbers go on rising across tests and no run within this process overwrites the
    // files of another.
    static int runs = 0;
    const fs::path& folder = folder_->path();
    // The number is raised for the output file and then used again for the error file, so a run's
    // pair shares it: out-1 and err-1.
    const fs::path out = folder / ("out-" + std::to_string(++runs)),
                   err = folder / ("err-" + std::to_string(runs));
    // By convention the first argument is the program itself; it is also the path started below.
    arguments.insert(arguments.begin(), STARFALL_SIM_EXECUTABLE);
    std::vector<char*> argv;
    // These pointers lead into the strings of arguments, so that vector must not change or go away
    // before the spawn. Taking it by value gives the writable characters argv needs.
    for (auto& a : arguments) argv.push_back(a.data());
    // The argument list ends at a null pointer, not at a count.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they were added, before the program starts,
    // and the test's own working directory does not change.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Descriptor 1 is standard output and 2 is standard error. Keeping them in separate files lets
    // the tests require that one of them is empty.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    Outcome run;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number instead of a child, so there is nothing to wait for and
    // the Outcome keeps its -1.
    if (spawned != 0) return run;
    int status = 0;
    // The files are read after the child has ended, or the output could still be incomplete;
    // waiting also releases the ended process.
    waitpid(child, &status, 0);
    // An exit status exists just when the program ended by itself; after a signal the -1 stays.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = slurp(out);
    run.err = slurp(err);
    return run;
}

// Gives the command as it would be typed, to tell in a failure message which case of the table
// went wrong.
std::string describe(const std::vector<std::string>& arguments) {
    std::string text = "starfall-sim";
    for (const auto& a : arguments) text += " " + a;
    return text;
}

// The holes map has five holes, four corners and one at the left edge, so 63 - 5 = 58 cells are
// built, and classic mode gives all 63. The hint 2,8 3,8 moves the 4 at x = 3 one cell left,
// making 4 4 4. In the swaps output, exchanging 6,2 and 6,3 puts three 2s at y 0 to 2 and stands,
// while exchanging equal pieces bounces. Pairs with an empty cell are not listed.
TEST_F(SimProgram, Answers) {
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{"map", "--map", "holes.map"}, std::string(kHolesMap) + "cells 58\n"},
        {{"map", "--map", "holes.map", "--mode", "classic"}, std::string(kHolesMap) + "cells 63\n"},
        {{"hint", "--map", "plain.map", "--board", "hint.board"}, "2,8 3,8\n"},
        {{"hint", "--map", "plain.map", "--board", "empty.board"}, "none\n"},
        // Classic mode builds every cell, so a piece may stand where the map has a hole.
        {{"hint", "--map", "holes.map", "--mode", "classic", "--board", "hole.board"}, "none\n"},
        {{"runs", "--map", "plain.map", "--board", "runs.board", "--at", "0,4", "--type", "2"},
         "row: 0,4 1,4 2,4\ncolumn:\n"},
        {{"runs", "--map", "plain.map", "--board", "runs.board", "--at", "2,4", "--type", "2"},
         "row: 0,4 1,4 2,4\ncolumn:\n"},
        // The cell asked about counts as the type asked, whatever stands there.
        {{"runs", "--map", "plain.map", "--board", "runs.board", "--at", "3,4", "--type", "2"},
         "row: 0,4 1,4 2,4 3,4\ncolumn:\n"},
        {{"runs", "--map", "plain.map", "--board", "runs.board", "--at", "6,1", "--type", "3"},
         "row:\ncolumn: 6,0 6,1 6,2\n"},
        {{"runs", "--map", "plain.map", "--board", "runs.board", "--at", "1,4", "--type", "3"},
         "row:\ncolumn:\n"},
        {{"runs", "--map", "plain.map", "--board", "ice.board", "--at", "1,6", "--type", "2"},
         "row: 1,6 2,6 3,6\ncolumn:\n"},
        // On the holes map (3, 6) is iced, so the same pieces make no run.
        {{"runs", "--map", "holes.map", "--board", "ice.board", "--at", "1,6", "--type", "2"},
         "row:\ncolumn:\n"},
        {{"swaps", "--map", "plain.map", "--board", "swaps.board"},
         "0,0 1,0 sweep\n0,0 0,1 bounces\n0,8 1,8 bounces\n6,0 6,1 bounces\n6,1 6,2 bounces\n6,2 6,3 "
         "stands\n"},
    };
    // Error output has to be empty too, so a warning on a successful run also fails the case.
    for (const auto& c : cases) {
        const Outcome run = runSim(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << describe(c.arguments);
        EXPECT_EQ(run.out, c.out) << describe(c.arguments);
        EXPECT_EQ(run.err, "") << describe(c.arguments);
    }
}

// A refusal is exit status 2, nothing on standard output and one line naming the program and the
// cause. For the bad map the expected text comes from readLevelMap itself, so the program must
// pass that message on unchanged. The values sit near or beyond their limits: level 298 is one
// above the last, x = 7 one beyond the last column, and 1e9 seconds are over 31 years where one is
// allowed.
TEST_F(SimProgram, BadInputExitsWithOneLine) {
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{}, "missing command (see --help)"},
        {{"shuffle", "--map", "plain.map"}, "unknown command 'shuffle' (see --help)"},
        {{"hint", "--map", "plain.map"}, "missing --board for hint"},
        {{"runs", "--map", "plain.map", "--board", "runs.board", "--at", "1,1"}, "missing --type for runs"},
        {{"map", "--map", "plain.map", "--board", "runs.board"}, "unknown flag '--board' for map"},
        {{"map", "plain.map"}, "unknown flag 'plain.map' for map"},
        {{"map", "--map"}, "--map needs a value"},
        {{"map", "--map", "plain.map", "--mode", "arcade"}, "--mode must be map or classic, not 'arcade'"},
        {{"map", "--map", "missing.map"}, "cannot read map file 'missing.map'"},
        {{"map", "--map", "."}, "cannot read map file '.'"},
        {{"map", "--map", "bad.map"}, "map file 'bad.map': " + rules::readLevelMap(badMap()).error},
        {{"hint", "--map", "plain.map", "--board", "missing.board"},
         "cannot read board file 'missing.board'"},
        {{"hint", "--map", "plain.map", "--board", "bad.board"},
         "board file 'bad.board': line 4, token 2: '7' is not a piece (0 to 6, 9, 99 or .)"},
        {{"swaps", "--map", "plain.map", "--board", "short.board"},
         "board file 'short.board': line 2 has 6 tokens, 7 are needed"},
        {{"swaps", "--map", "holes.map", "--board", "hole.board"},
         "board file 'hole.board': line 1, token 1: a piece on a hole (layout code 0)"},
        {{"runs", "--map", "plain.map", "--board", "runs.board", "--at", "7,0", "--type", "2"},
         "--at must be X,Y with X 0 to 6 and Y 0 to 8, not '7,0'"},
        {{"runs", "--map", "plain.map", "--board", "runs.board", "--at", "1,1", "--type", "7"},
         "--type must be a piece type (0 to 6, 9 or 99), not '7'"},
        {{"play", "--level", "5"}, "missing --seed for play"},
        {{"play", "--level", "298", "--seed", "1"},
         "--level must be a level from 1 to 297 or 'classic', not '298'"},
        {{"play", "--level", "1", "--seed", "-1"}, "--seed must be a whole number, not '-1'"},
        {{"play", "--level", "1", "--seed", "1", "--think", "fast"},
         "--think must be seconds from 0 to 60, not 'fast'"},
        {{"levels", "--jobs", "0"}, "--jobs must be a whole number from 1 to 256, not '0'"},
        {{"levels", "--from", "9", "--to", "3"}, "--from must not be above --to"},
        {{"levels", "--map", "plain.map"}, "unknown flag '--map' for levels"},
        {{"monkey", "--seed", "3"}, "missing --seconds for monkey"},
        {{"monkey", "--seconds", "0"}, "--seconds must be game seconds above 0 and up to a year, not '0'"},
        {{"monkey", "--seconds", "1e9"}, "--seconds must be game seconds above 0 and up to a year, not '1e9'"},
        {{"monkey", "--seconds", "60", "--level", "1"}, "unknown flag '--level' for monkey"},
    };
    for (const auto& c : cases) {
        const Outcome run = runSim(c.arguments);
        // Status 2 also tells a refusal from a program that never started or crashed, which would
        // show as -1.
        EXPECT_EQ(run.exitCode, 2) << describe(c.arguments);
        EXPECT_EQ(run.out, "") << describe(c.arguments);
        EXPECT_EQ(run.err, "starfall-sim: " + c.message + "\n") << describe(c.arguments);
    }
}

TEST_F(SimProgram, HelpPrintsUsage) {
    const Outcome run = runSim({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // asks whether the output begins with the usage line.
    EXPECT_EQ(run.out.rfind("usage: starfall-sim COMMAND", 0), 0u) << run.out;
    // The blank after each name makes sure the name ends there and is not just the beginning of a
    // longer word.
    for (const char* command : {"map ", "hint ", "swaps ", "runs ", "play ", "levels ", "monkey "})
        EXPECT_NE(run.out.find(command), std::string::npos);
    EXPECT_EQ(run.err, "");
}

// Each worker's line is what play prints for its level and seed, in level and seed order, and the world's
// summary counts them; nothing is written beside the output.
TEST_F(SimProgram, LevelsPrintsWhatPlayPrintsInOrderThenTheSummary) {
    // Counted now because earlier tests may have left output files in the shared folder; the
    // difference is what matters.
    const auto before = std::distance(fs::directory_iterator(folder_->path()), fs::directory_iterator());
    // Two levels with two seeds make four games for three workers, so games can finish out of
    // order while their lines must not.
    const Outcome run = runSim({"levels", "--from", "1", "--to", "2", "--seeds", "2", "--jobs", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string expected;
    // Level outside and seed inside is the order in which levels has to print its lines.
    for (const char* level : {"1", "2"}) {
        for (const char* seed : {"1", "2"}) {
            const Outcome one = runSim({"play", "--level", level, "--seed", seed});
            ASSERT_EQ(one.exitCode, 0) << one.err;
            // All four games must be won for the summary's win rate of 1.000 to be right.
            EXPECT_NE(one.out.find("\"won\":true"), std::string::npos) << one.out;
            expected += one.out;
        }
    }
    EXPECT_EQ(run.out.substr(0, expected.size()), expected);
    // The summary has to start right where the last game's line ends. Its later fields are not
    // compared, as the text checked stops after the win rate.
    EXPECT_EQ(run.out.substr(expected.size()).rfind("{\"world\":1,\"runs\":4,\"win_rate\":1.000,", 0), 0u)
        << run.out;
    const auto after = std::distance(fs::directory_iterator(folder_->path()), fs::directory_iterator());
    // Five runs, one of levels and four of play, with two files each, make ten new entries.
    EXPECT_EQ(after - before, 2 * 5) << "an out and an err file per run of the program, nothing else";
}

}  // namespace
