// Rule tests on small boards: the level map, run finding, bomb cells, hints, fall targets and swaps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board_sketch.hpp"
#include "rules/JewelController.hpp"
#include "rules/Supporter.hpp"
#include "rules/gravity.hpp"
#include "rules/level_map.hpp"
#include "rules/score.hpp"
#include "rules/specials.hpp"
#include "rules/swaps.hpp"

using Brisella::Scripts::JewelController;

using rules::Board;
using rules::GridPos;
using rules::PosList;
using board_testing::Sketch;
using board_testing::text;

namespace {

using Tweak = std::function<void(Board&)>;

// The lambda copies its three numbers, so the tweak can be stored in a case table and run later on
// a board that doesn't exist yet.
Tweak setCode(int x, int y, int code) {
    return [=](Board& b) { b.codes[std::size_t(x)][std::size_t(y)] = code; };
}

PosList positions(std::initializer_list<std::pair<int, int>> cells) {
    PosList out;
    for (auto [x, y] : cells) out.push_back({x, y});
    return out;
}

// ---- Level map ----

// Nine lines whose codes say where they are: line l, value v holds l * 10 + v.
std::string numberedMap(const std::string& lineEnd = "\n") {
    std::string text;
    for (int line = 1; line <= 9; ++line) {
        for (int v = 1; v <= 7; ++v) text += std::to_string(line * 10 + v) + (v < 7 ? "\t" : lineEnd);
    }
    return text;
}

TEST(LevelMap, FirstLineIsTheTopRowReadLeftToRight) {
    const auto read = rules::readLevelMap(numberedMap());
    ASSERT_TRUE(read.codes) << read.error;
    const auto& map = *read.codes;
    EXPECT_EQ(map[0][8], 11);
    EXPECT_EQ(map[6][8], 17);
    EXPECT_EQ(map[0][0], 91);
    EXPECT_EQ(map[3][4], 54);
}

TEST(LevelMap, LineEndsTrailingLinesAndBlanksAroundValuesReadTheSame) {
    const auto plain = rules::readLevelMap(numberedMap());
    ASSERT_TRUE(plain.codes);
    std::string padded = numberedMap();
    // The first two characters are the value 11, so the number stays the same and only its
    // surroundings change.
    padded.replace(0, 2, " +11 ");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"CR LF line ends", numberedMap("\r\n")},
        {"no newline after the last line", numberedMap().substr(0, numberedMap().size() - 1)},
        {"extra lines after the ninth", numberedMap() + "1\t2\n\nnot a map\n"},
        {"an extra blank line at the end", numberedMap("\r\n") + "\r\n"},
        {"blanks and a plus sign around a value", padded},
    };
    for (const auto& c : cases) {
        const auto read = rules::readLevelMap(c.text);
        // The assertion stops the test before an empty result could be dereferenced below.
        ASSERT_TRUE(read.codes) << c.what << ": " << read.error;
        EXPECT_EQ(*read.codes, *plain.codes) << c.what;
    }
    // The first five characters are "11", a tab and "12", so this swaps the first two values of
    // the top row for -1 and 0. Both are accepted and kept as they are, not turned into one common
    // hole code.
    const auto holes = rules::readLevelMap("-1\t0" + numberedMap().substr(5));
    ASSERT_TRUE(holes.codes) << holes.error;
    EXPECT_EQ((*holes.codes)[0][8], -1);
    EXPECT_EQ((*holes.codes)[1][8], 0);
}

TEST(LevelMap, EveryLoadErrorNamesItsLineAndValue) {
    const std::string good = numberedMap();
    auto withLine3 = [&](const std::string& line) {
        std::string t = good;
        const std::size_t begin = t.find("31");
        t.replace(begin, t.find('\n', begin) - begin, line);
        return t;
    };
    const struct {
        const char* what;
        std::string text;
        const char* place;
    } cases[] = {
        {"a word", withLine3("31\t32\t33\t34\tx\t36\t37"), "line 3, value 5"},
        {"a decimal fraction", withLine3("31\t1.5\t33\t34\t35\t36\t37"), "line 3, value 2"},
        {"a number with a tail", withLine3("31\t32\t33\t34\t35\t36\t3a"), "line 3, value 7"},
        {"two tabs in a row", withLine3("31\t\t33\t34\t35\t36\t37"), "line 3, value 2"},
        {"a trailing tab", withLine3("31\t32\t33\t34\t35\t36\t37\t"), "line 3, value 8"},
        {"a blank line", withLine3("\n31\t32\t33\t34\t35\t36\t37"), "line 3, value 1"},
        {"a blank CR LF line", withLine3("\r\n31\t32\t33\t34\t35\t36\t37"), "line 3, value 1"},
        {"eight lines only", good.substr(0, good.find("91")), "line 9, value 1"},
        {"a short last line", good.substr(0, good.find("97")), "line 9, value 7"},
        {"no text at all", "", "line 1, value 1"},
    };
    for (const auto& c : cases) {
        const auto read = rules::readLevelMap(c.text);
        EXPECT_FALSE(read.codes) << c.what;
        // Only the place is searched for, so the rest of the message can be reworded without
        // touching this test.
        EXPECT_NE(read.error.find(c.place), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(LevelMap, NamesCountNinetyNineLevelsPerWorld) {
    const struct {
        // The levels sit on both sides of each world border, 99 with 100 and 198 with 199, where
        // counting from zero instead of one would show.
        int level;
        const char* name;
    } cases[] = {{1, "1-01"},   {9, "1-09"},   {99, "1-99"},  {100, "2-01"},
                 {150, "2-51"}, {198, "2-99"}, {199, "3-01"}, {297, "3-99"}};
    for (const auto& c : cases) EXPECT_EQ(rules::levelMapName(c.level), c.name) << c.level;
}

// ---- Run finding ----

struct RunCase {
    const char* what;
    Sketch board;
    bool row;  // RowChecker, else ColumnChecker
    // The type is passed to the search and need not match the piece at the origin. In "4 4 . 4" a
    // search for 4 from x 2 returns (0,4) to (3,4), so the origin counts as if it already held
    // that type.
    int type, x, y;
    // Cells run from left to right or bottom to top, wherever in the run the search began. An
    // empty string means no run.
    const char* expected;
    // An empty function means the board is used as drawn; the loop tests for that, as calling it
    // would throw.
    Tweak tweak = {};
};

// The row is fixed at 4, so the expected cells all have y 4 and the token's index is its x.
RunCase alongRow4(const char* what, const char* tokens, int type, int x, const char* expected,
                  Tweak tweak = {}) {
    return {what, Sketch().row(4, tokens), true, type, x, 4, expected, std::move(tweak)};
}

// Tokens start at row 0, so a token's index is its y.
RunCase upColumn(const char* what, int x, const char* tokens, int type, int y, const char* expected,
                 Tweak tweak = {}) {
    return {what, Sketch().column(x, 0, tokens), false, type, x, y, expected, std::move(tweak)};
}

TEST(RunFinding, RowAndColumnRunsThroughTheOrigin) {
    const char* five = "2 2 2 2 2 . .";
    // With the piece at x 1 out of play, the one at x 0 is cut off, and a search from x 3 is left
    // with x 2 to 4.
    const char* rightOfOne = "(2,4) (3,4) (4,4)";
    // A piece can be kept out of a run by its own state, moving or leaving, or by the code under
    // it. Codes 10, 15 and 24 do so here while 9 does not, which pins the border between 9 and 10.
    // In the last case the falling piece at y 1 leaves only y 2 and 3, too few for a run.
    const RunCase cases[] = {
        alongRow4("a run of 3 from its right end", "2 2 2 . . . .", 2, 2, "(0,4) (1,4) (2,4)"),
        alongRow4("a run of 3 from its left end", "2 2 2 . . . .", 2, 0, "(0,4) (1,4) (2,4)"),
        alongRow4("a run of 3 ending at the right edge", ". . . . 0 0 0", 0, 6, "(4,4) (5,4) (6,4)"),
        alongRow4("a run of 4 from its third piece", "1 1 1 1 . . .", 1, 2, "(0,4) (1,4) (2,4) (3,4)"),
        upColumn("a run of 5 up a column", 2, "3 3 3 3 3", 3, 3, "(2,0) (2,1) (2,2) (2,3) (2,4)"),
        alongRow4("a pair in a row", "2 2 . . . . .", 2, 1, ""),
        upColumn("a pair in a column", 5, ". . . 4 4", 4, 4, ""),
        alongRow4("another colour next to the origin", "2 3 2 2 . . .", 2, 0, ""),
        alongRow4("an empty origin", "4 4 . 4 . . .", 4, 2, "(0,4) (1,4) (2,4) (3,4)"),
        alongRow4("an origin of another colour", "4 4 0 4 . . .", 4, 2, "(0,4) (1,4) (2,4) (3,4)"),
        {"a row run seen from the column search", Sketch().row(4, five), false, 2, 2, 4, ""},
        alongRow4("a falling piece", five, 2, 3, rightOfOne, [](Board& b) { b.at(1, 4).moving = true; }),
        alongRow4("a piece being cleared", five, 2, 3, rightOfOne,
                  [](Board& b) { b.at(1, 4).leaving = true; }),
        alongRow4("a piece on ice", five, 2, 3, rightOfOne, setCode(1, 4, 15)),
        alongRow4("a piece in a lock", five, 2, 1, "(0,4) (1,4) (2,4) (3,4)", setCode(4, 4, 24)),
        alongRow4("a piece on code 10", five, 2, 3, rightOfOne, setCode(1, 4, 10)),
        alongRow4("a piece on nine layers", five, 2, 3, "(0,4) (1,4) (2,4) (3,4) (4,4)", setCode(1, 4, 9)),
        upColumn("a falling piece in a column", 0, "5 5 5 5", 5, 3, "",
                 [](Board& b) { b.at(0, 1).moving = true; }),
    };
    for (const auto& c : cases) {
        Board b = c.board.board();
        if (c.tweak) c.tweak(b);
        const PosList got = c.row ? JewelController::RowChecker(b, c.type, c.x, c.y)
                                  : JewelController::ColumnChecker(b, c.type, c.x, c.y);
        EXPECT_EQ(text(got), c.expected) << c.what;
    }
}

// ---- Bomb and colour-bomb cells ----

struct PowerCase {
    const char* what;
    // A plain function pointer lets both finders share one table, so their signatures have to stay
    // the same.
    GridPos (*find)(const Board& b, const PosList& r, const PosList& c);
    // The first list takes the row run and the second the column run; the one without a run stays
    // empty.
    PosList r, c;
    // The text reads "(-1,-1)" when the finder chooses no cell.
    const char* expected;
    Tweak tweak = {};
};

TEST(BombCells, WhereRunsOfFourAndFiveLeaveTheirBomb) {
    // The marked piece need not be the one that would be chosen: marking (3,4) suppresses the
    // result for a row of four whose bomb would go to (1,4).
    const auto onCrossing = [](int x, int y) { return [=](Board& b) { b.at(x, y).crossing = true; }; };
    // The pieces are wiped after the board is built, and the row of four must still give (1,4), so
    // the answer can't depend on a piece being there.
    const Tweak noPieces = [](Board& b) { b.pieces = {}; };
    const auto bomb = &rules::powerUp1;
    const auto colourBomb = &rules::PowerUpType;
    // The lists are in run order, and the cell is counted along them: index 1 for a run of four,
    // so (1,4), and index 2 for a run of five, so (2,4) in a row and (2,2) in a column.
    const PosList row4 = positions({{0, 4}, {1, 4}, {2, 4}, {3, 4}});
    const PosList row5 = positions({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}});
    const PosList column4 = positions({{2, 0}, {2, 1}, {2, 2}, {2, 3}});
    const PosList column5 = positions({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    const PowerCase cases[] = {
        {"a row of 4: the second from the left", bomb, row4, {}, "(1,4)"},
        {"a column of 4: the second from the bottom", bomb, {}, column4, "(2,1)"},
        {"a row of 4 holding a piece on its own crossing", bomb, row4, {}, "(-1,-1)", onCrossing(3, 4)},
        {"a row of 4 over cells without pieces", bomb, row4, {}, "(1,4)", noPieces},
        {"a row of 5: the middle", colourBomb, row5, {}, "(2,4)"},
        {"a column of 5: the middle", colourBomb, {}, column5, "(2,2)"},
        {"an L: the corner", colourBomb, positions({{2, 4}, {3, 4}, {4, 4}}),
         positions({{2, 4}, {2, 5}, {2, 6}}), "(2,4)"},
        {"a T: where the runs cross", colourBomb, positions({{1, 4}, {2, 4}, {3, 4}}),
         positions({{2, 2}, {2, 3}, {2, 4}}), "(2,4)"},
        {"a row of 5 holding a piece on its own crossing", colourBomb, row5, {}, "(-1,-1)", onCrossing(0, 4)},
    };
    for (const auto& c : cases) {
        // One board serves all the cases. Row 4 and column 2 are full of the same type, and the L
        // and T cells lie on those two lines, so the listed positions hold matching pieces unless
        // a tweak says otherwise.
        Board b = Sketch().row(4, "1 1 1 1 1 1 1").column(2, 0, "1 1 1 1 1 1 1 1 1").board();
        if (c.tweak) c.tweak(b);
        EXPECT_EQ(text(c.find(b, c.r, c.c)), c.expected) << c.what;
    }
}

// ---- Move finder ----

struct HintCase {
    const char* what;
    Sketch board;
    const char* expected;  // the two cells to exchange, or "none"
    Tweak tweak = {};
};

TEST(MoveFinder, FindsTheFirstSwapInColumnOrder) {
    // Exchanging x 2 and x 3 turns 0 0 1 0 into 0 0 0 1. The later cases reuse this board and
    // block one of the two cells, which must remove the hint.
    const Sketch rrbr = Sketch().row(3, "0 0 1 0 . . .");
    // The colour bomb stands away from the edges, so it has a cell on all four sides. The cases
    // copy this sketch before adding neighbours, because put changes the sketch it is called on.
    const Sketch bomb = Sketch().put(3, 4, "9");
    // The colour bomb cases take away one neighbour at a time, which pins the order right, left,
    // above, below; a right neighbour on ice is passed over like a missing one. In the diagonal
    // case, moving the 1 at (3,4) down to (3,3) lines it up with (2,3) and (4,3). An empty gap
    // gives no hint, because a swap needs a piece in both cells.
    const HintCase cases[] = {
        {"R R B R: the B and the R right of it", rrbr, "(2,3) (3,3)"},
        {"R R B R with the last R on ice", rrbr, "none", setCode(3, 3, 15)},
        {"R R B R with the B cell at code 10", rrbr, "none", setCode(2, 3, 10)},
        {"R R with a third R diagonally ahead", Sketch().row(3, "0 0 1 . . . .").put(2, 4, "0"),
         "(2,3) (2,4)"},
        {"a column pair with a third beside its next cell", Sketch().column(2, 0, "4 4 1").put(3, 2, "4"),
         "(2,2) (3,2)"},
        {"a colour bomb: the jewel on its right first",
         Sketch(bomb).put(2, 4, "0").put(4, 4, "1").put(3, 5, "2").put(3, 3, "3"), "(3,4) (4,4)"},
        {"a colour bomb without a right neighbour: the left",
         Sketch(bomb).put(2, 4, "0").put(3, 5, "2").put(3, 3, "3"), "(3,4) (2,4)"},
        {"a colour bomb with only vertical neighbours: above", Sketch(bomb).put(3, 5, "2").put(3, 3, "3"),
         "(3,4) (3,5)"},
        {"a colour bomb with only a jewel below", Sketch(bomb).put(3, 3, "3"), "(3,4) (3,3)"},
        {"a colour bomb whose right neighbour is on ice", Sketch(bomb).put(4, 4, "1").put(2, 4, "0"),
         "(3,4) (2,4)", setCode(4, 4, 15)},
        {"two diagonal partners below: the jewel moves down between them",
         Sketch().put(2, 3, "1").put(4, 3, "1").put(3, 4, "1").put(3, 3, "2"), "(3,4) (3,3)"},
        {"opposite diagonal partners only",
         Sketch().put(2, 3, "1").put(4, 5, "1").put(3, 4, "1").put(3, 3, "2"), "none"},
        {"a gap between diagonal partners with no jewel in it",
         Sketch().put(2, 3, "1").put(4, 3, "1").put(3, 4, "1"), "none"},
        {"no jewels at all", Sketch(), "none"},
    };
    for (const auto& c : cases) {
        Board b = c.board.board();
        if (c.tweak) c.tweak(b);
        // A new finder for each case keeps anything it might store from reaching the next one.
        Supporter finder;
        const auto [first, second] = finder.MoveSupportObject(b);
        // An x of -1 in the first cell alone marks that no move was found, so the second is not
        // looked at.
        EXPECT_EQ(first.x == -1 ? "none" : text(first) + " " + text(second), c.expected) << c.what;
    }
}

// ---- Fall targets ----

TEST(FallTargets, LowestEmptyCellNotCutOffByALock) {
    const struct {
        const char* what;
        std::array<int, rules::kRows> codes;  // column 0, bottom first
        const char* pieces;                   // column 0, bottom first: '#' a piece
        // The row of the piece whose fall is asked for; the search goes down from there.
        int from;
        // A piece that has nowhere lower to go gets its own row back, as the resting one at 0
        // does. The value -1 is kept for a piece that a lock holds.
        int expected;
    } cases[] = {
        {"an empty column", {1, 1, 1, 1, 1, 1, 1, 1, 1}, ".....#...", 5, 0},
        {"onto the pieces below", {1, 1, 1, 1, 1, 1, 1, 1, 1}, "##...#...", 5, 2},
        {"past pieces between gaps", {1, 1, 1, 1, 1, 1, 1, 1, 1}, ".#.#.#...", 5, 0},
        {"a resting bottom piece", {1, 1, 1, 1, 1, 1, 1, 1, 1}, "#........", 0, 0},
        {"through holes", {1, 1, 0, -1, 1, 1, 1, 1, 1}, "....#....", 4, 0},
        {"not into a hole at the bottom", {0, 1, 1, 1, 1, 1, 1, 1, 1}, "...#.....", 3, 1},
        {"onto ice", {1, 1, 15, 1, 1, 1, 1, 1, 1}, "##...#...", 5, 2},
        {"not past a lock", {1, 1, 14, 1, 1, 1, 1, 1, 1}, ".....#...", 5, 3},
        {"not past a lock code without an overlay", {1, 1, 4, 1, 1, 1, 1, 1, 1}, ".....#...", 5, 3},
        {"not out of a lock", {1, 1, 1, 1, 1, 24, 1, 1, 1}, ".....#...", 5, -1},
    };
    for (const auto& c : cases) {
        Sketch s;
        for (int y = 0; y < rules::kRows; ++y) {
            if (c.pieces[y] == '#') s.put(0, y, "1");
        }
        Board b = s.board();
        // The codes go in after the board is built, because board() sets each cell to code 1 and
        // would overwrite them.
        for (int y = 0; y < rules::kRows; ++y) setCode(0, y, c.codes[std::size_t(y)])(b);
        EXPECT_EQ(rules::fallTarget(b, 0, c.from), c.expected) << c.what;
    }
}

// The board itself falls as the falls say: each piece keeps its type and power-up in its new cell and
// moves there; a piece that stays, or that a lock holds, is left as it was.
TEST(Gravity, TheBoardFallsAsTheFallsSay) {
    Sketch s;
    s.put(0, 2, "1").put(0, 5, "2").put(1, 0, "3").put(2, 6, "4").put(2, 4, "5");
    Board b = s.board();
    setCode(2, 4, 14)(b);  // a lock holds its piece and stops the one above
    b.at(0, 5).power = rules::kBomb;
    // applyGravity changes the board in place, so the expected falls have to be worked out from a
    // copy taken beforehand.
    const Board before = b;
    const auto falls = rules::applyGravity(b);
    const auto expected = rules::fallMoves(before);
    // The sizes are asserted first, since the loop indexes both lists with the same counter.
    ASSERT_EQ(falls.size(), expected.size());
    for (std::size_t i = 0; i < falls.size(); ++i) {
        EXPECT_EQ(falls[i].from, expected[i].from) << i;
        EXPECT_EQ(falls[i].to, expected[i].to) << i;
    }
    // In column 0 the piece from row 2 lands at 0 and the one from row 5 on top of it at 1,
    // bringing its bomb along.
    EXPECT_EQ(b.piece(0, 0).type, 1);
    EXPECT_EQ(b.piece(0, 1).type, 2);
    EXPECT_EQ(b.piece(0, 1).power, rules::kBomb);
    EXPECT_TRUE(b.piece(0, 0).moving && b.piece(0, 1).moving);
    // The old cells must be emptied, or the same piece would stand on the board twice.
    EXPECT_FALSE(b.piece(0, 2).exists() || b.piece(0, 5).exists());
    EXPECT_FALSE(b.piece(1, 0).moving) << "a bottom piece stays";
    EXPECT_FALSE(b.piece(2, 4).moving) << "the lock holds its piece";
    EXPECT_EQ(b.piece(2, 5).type, 4) << "and stops the one above it";
}

// ---- Swap test ----

TEST(SwapTest, StandsBouncesOrSweeps) {
    using V = rules::SwapVerdict;
    const struct {
        const char* what;
        Sketch board;
        // The first pair is the piece the player moves and the second its partner. Order is part
        // of the cases, so the colour bomb is tried from both sides.
        int x1, y1, x2, y2;
        V expected;
    } cases[] = {
        {"t t t u: the third t onto u", Sketch().row(4, "1 1 1 2 . . ."), 2, 4, 3, 4, V::Stands},
        {"a swap making no run", Sketch().row(4, "1 2 . 1 . . ."), 0, 4, 1, 4, V::Bounces},
        {"a jewel completing a row", Sketch().row(4, "1 1 2 1 . . ."), 3, 4, 2, 4, V::Stands},
        {"the partner completing a row", Sketch().row(4, "2 1 1 . . . .").put(0, 3, "1"), 0, 4, 0, 3,
         V::Stands},
        {"a jewel completing a column", Sketch().column(5, 0, "3 3 0 3"), 5, 3, 5, 2, V::Stands},
        {"a run through the old cell ending 3 apart", Sketch().row(4, ". 1 1 2 1 . ."), 2, 4, 3, 4,
         V::Bounces},
        {"a colour bomb with a jewel", Sketch().row(4, "9 1 . . . . ."), 0, 4, 1, 4, V::Sweep},
        {"a jewel with a colour bomb", Sketch().row(4, "9 1 . . . . ."), 1, 4, 0, 4, V::Sweep},
        {"two colour bombs", Sketch().row(4, "9 9 . . . . ."), 0, 4, 1, 4, V::Sweep},
        {"a colour bomb with the star piece", Sketch().row(4, "9 99 . . . . ."), 0, 4, 1, 4, V::Bounces},
        {"the star piece with a colour bomb", Sketch().row(4, "9 99 . . . . ."), 1, 4, 0, 4, V::Bounces},
        {"a colour bomb onto the star piece before two bombs", Sketch().row(4, ". . . 9 99 9 9"), 3, 4, 4, 4,
         V::Stands},
    };
    for (const auto& c : cases) {
        // The board is passed as it was before the exchange, so the verdict has to be reached from
        // the two positions.
        EXPECT_EQ(rules::judgeSwap(c.board.board(), rules::pos(c.x1, c.y1), rules::pos(c.x2, c.y2)),
                  c.expected)
            << c.what;
    }
}

// ---- Score ----

TEST(Score, PointsGrowWithTheComboAndEveryTwentyFirstAndThirtiethClearCallsABonus) {
    const struct {
        const char* what;
        // In order: Combo, bonusLighting and SetCount, as they stood before the clear being
        // scored.
        rules::ClearCounters before;
        bool levelOver, classic;
        // The step goes up by one for each three clears already in the combo and stops at 12: 3
        // gives 1, 6 gives 2, and 60 would give 20 but is held at 12.
        int step;
        // Points are ten times the step plus one, so step 2 gives 30 and the cap 130. Once the
        // level is over they are 0, although the step is still worked out.
        std::int64_t points, classicPoints;
        bool strike, lineBonus;
    } cases[] = {
        {"the first clear", {0, 0, 0}, false, false, 0, 10, 0, false, false},
        {"the third of a combo", {2, 0, 0}, false, false, 0, 10, 0, false, false},
        {"the fourth of a combo", {3, 0, 0}, false, false, 1, 20, 0, false, false},
        {"a long combo is capped", {60, 0, 0}, false, false, 12, 130, 0, false, false},
        {"after a win or a loss", {6, 0, 0}, true, false, 2, 0, 0, false, false},
        {"classic fills its bar too", {6, 0, 0}, false, true, 2, 30, 15, false, false},
        {"the 21st clear strikes", {0, 20, 0}, false, false, 0, 10, 0, true, false},
        {"the 30th clear gives a line", {0, 0, 29}, false, false, 0, 10, 0, false, true},
    };
    for (const auto& c : cases) {
        const rules::ClearScore r = rules::scoreClear(c.before, c.levelOver, c.classic);
        EXPECT_EQ(r.step, c.step) << c.what;
        EXPECT_EQ(r.points, c.points) << c.what;
        EXPECT_EQ(r.classicPoints, c.classicPoints) << c.what;
        EXPECT_EQ(r.strike, c.strike) << c.what;
        EXPECT_EQ(r.lineBonus, c.lineBonus) << c.what;
        // The combo also counts on when the level is over or a bonus is called.
        EXPECT_EQ(r.after.Combo, c.before.Combo + 1) << c.what;
        // The strike uses up its counter: 20 before the clear becomes 0 rather than 21. The line
        // bonus does the same to SetCount at 29, and neither resets the other.
        EXPECT_EQ(r.after.bonusLighting, c.strike ? 0 : c.before.bonusLighting + 1) << c.what;
        EXPECT_EQ(r.after.SetCount, c.lineBonus ? 0 : c.before.SetCount + 1) << c.what;
    }
}

TEST(Score, TheTimeLeftAndTheFinalScoreGiveTheStars) {
    // Only whole seconds count, at 500 points each, so 12.7 gives 12 * 500 = 6000. Less than a
    // second gives nothing, and a negative time gives 0 instead of taking points away.
    EXPECT_EQ(rules::timeBonus(12.7f), 6000);
    EXPECT_EQ(rules::timeBonus(0.9f), 0);
    EXPECT_EQ(rules::timeBonus(-3), 0);
    // The limits themselves still belong to the lower rating: 60000 is one star and 60001 two. A
    // score of 0 still earns one star.
    const struct {
        std::int64_t score;
        int stars;
    } cases[] = {{0, 1}, {60000, 1}, {60001, 2}, {80000, 2}, {80001, 3}};
    for (const auto& c : cases) EXPECT_EQ(rules::starsFor(c.score), c.stars) << c.score;
}

}  // namespace
