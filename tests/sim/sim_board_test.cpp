// Board files, cell and type arguments, the printed map and the command line, without running the program.
#include <gtest/gtest.h>

#include "rules/level_map.hpp"
#include "sim_board.hpp"
#include "sim_options.hpp"

namespace {

// Checks the text forms the simulator reads and prints: piece boards, single cells and piece
// types, level maps and the command line. Boards are built as lists of lines and joined here, so a
// case can spoil one line of an otherwise empty board. Readers hand back either a value or an
// error text, and the tests compare that text word for word, as users see it.
std::string rows(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// Nine lines of seven dots, a valid board with no pieces; tests copy it before changing a line.
const std::vector<std::string> kEmptyRows(9, ". . . . . . .");

TEST(SimBoardFile, FirstLineIsTheTopRowAndDotsAreEmpty) {
    // Windows line ends, tabs between tokens and a trailing blank line are all accepted.
    const std::string text =
        "99 . . . . . 0\r\n. . . . . . .\r\n. . . . . . .\r\n. . . . . . .\r\n. . . . . . .\r\n"
        ". . . . . . .\r\n. . . . . . .\r\n. . . . . . .\r\n9\t.\t.\t.\t.\t.\t6\r\n\r\n";
    const sim::BoardRead read = sim::readBoard(text);
    ASSERT_TRUE(read.pieces) << read.error;
    const sim::Pieces& p = *read.pieces;
    // Pieces are indexed by column, then by row counted from the bottom, so the first line of the
    // text is row 8 and the last is row 0.
    EXPECT_EQ(p[0][8], 99);
    EXPECT_EQ(p[6][8], 0);
    EXPECT_EQ(p[0][0], 9);
    EXPECT_EQ(p[6][0], 6);
    EXPECT_EQ(p[3][4], rules::kNoPiece);
}

TEST(SimBoardFile, ErrorsNameTheLineAndToken) {
    // Lines are counted from 1 at the top, as in the error messages.
    auto with = [](int line, const std::string& row) {
        auto lines = kEmptyRows;
        lines[std::size_t(line - 1)] = row;
        return rows(lines);
    };
    // An empty line inside the board counts as a line with 0 tokens, unlike the blank one allowed
    // after the last row. Line and token numbers both start at 1.
    const struct {
        std::string text, error;
    } cases[] = {
        {rows(std::vector<std::string>(8, ". . . . . . .")), "has 8 lines, 9 are needed"},
        {rows(std::vector<std::string>(10, ". . . . . . .")), "has 10 lines, 9 are needed"},
        {with(5, ""), "line 5 has 0 tokens, 7 are needed"},
        {with(2, ". . . . . . . ."), "line 2 has 8 tokens, 7 are needed"},
        {with(3, ". . 7 . . . ."), "line 3, token 3: '7' is not a piece (0 to 6, 9, 99 or .)"},
        {with(9, ". . . . . . -1"), "line 9, token 7: '-1' is not a piece (0 to 6, 9, 99 or .)"},
        {with(1, "2.5 . . . . . ."), "line 1, token 1: '2.5' is not a piece (0 to 6, 9, 99 or .)"},
        {with(4, ". r . . . . ."), "line 4, token 2: 'r' is not a piece (0 to 6, 9, 99 or .)"},
    };
    for (const auto& c : cases) {
        const sim::BoardRead read = sim::readBoard(c.text);
        EXPECT_FALSE(read.pieces) << c.error;
        EXPECT_EQ(read.error, c.error);
    }
}

TEST(SimBoardFile, PieceTypesAndCells) {
    for (const char* good : {"0", "6", "9", "99"}) EXPECT_TRUE(sim::parsePieceType(good)) << good;
    // The whole text must be the number: a sign, a leading blank or a trailing letter is refused
    // even when the digits alone would do.
    for (const char* bad : {"", "7", "8", "10", "100", "-1", "+1", "1x", " 1"}) {
        EXPECT_FALSE(sim::parsePieceType(bad)) << bad;
    }
    const auto corner = sim::parseCell("6,8");
    ASSERT_TRUE(corner);
    EXPECT_EQ(sim::formatCell(*corner), "6,8");
    // Both numbers are needed with a plain comma between them, and 7,0 and 0,9 lie one step beyond
    // the last column and row.
    for (const char* bad : {"", "3", "3,", ",4", "7,0", "0,9", "-1,0", "1,2,3", "1;2", "1, 2"}) {
        EXPECT_FALSE(sim::parseCell(bad)) << bad;
    }
}

TEST(SimBoardFile, PrintedMapReadsBackAsTheSameLevelMap) {
    rules::Grid<int> codes{};
    for (int x = 0; x < rules::kColumns; ++x) {
        // Gives the cells different codes from -3 to 65, so a map printed upside down or with
        // columns and rows exchanged could not read back equal.
        for (int y = 0; y < rules::kRows; ++y) codes[std::size_t(x)][std::size_t(y)] = x * 10 + y - 3;
    }
    const std::string text = sim::formatMap(codes);
    // The top row is y = 8, so its first code is 0 * 10 + 8 - 3 = 5 and the next columns add 10
    // apiece.
    EXPECT_EQ(text.substr(0, text.find('\n')), "5\t15\t25\t35\t45\t55\t65");
    const rules::LevelMapRead read = rules::readLevelMap(text);
    ASSERT_TRUE(read.codes) << read.error;
    EXPECT_EQ(*read.codes, codes);
}

TEST(SimCommandLine, ReadsEveryFlagOfRuns) {
    const sim::CommandLine line = sim::parseCommandLine(
        {"runs", "--type", "99", "--board", "b.txt", "--at", "5,7", "--mode", "classic", "--map", "m"});
    // Checked first, because the request's fields mean little if parsing stopped at an error.
    ASSERT_EQ(line.error, "");
    const sim::Request& r = line.request;
    EXPECT_EQ(r.command, sim::Command::Runs);
    EXPECT_EQ(r.mapFile, "m");
    EXPECT_EQ(r.boardFile, "b.txt");
    EXPECT_TRUE(r.classic);
    EXPECT_EQ(sim::formatCell(r.at), "5,7");
    EXPECT_EQ(r.type, 99);
}

TEST(SimCommandLine, DefaultsAndHelp) {
    const sim::CommandLine map = sim::parseCommandLine({"map", "--map", "m"});
    ASSERT_EQ(map.error, "");
    EXPECT_FALSE(map.request.classic);
    // Help wins even where a value for --at is due, so it is not taken as that value.
    EXPECT_TRUE(sim::parseCommandLine({"runs", "--at", "--help"}).help);
    EXPECT_EQ(sim::parseCommandLine({"map", "--map", "a", "--map", "b"}).error, "--map is given twice");
}

}  // namespace
