// The shipped level data: the default progress names every map, and every map plays on the real board.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "play_fixture.hpp"
#include "progress/ProgressDocument.hpp"
#include "rules/gravity.hpp"
#include "rules/level_map.hpp"

namespace {

using Cell2 = std::pair<int, int>;

// A file that can't be opened gives an empty string, so the failure shows up in the reader's own
// check. Binary mode keeps the line ends as they are stored.
std::string shipped(const std::string& name) {
    std::ifstream in(std::string(STARFALL_RESOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bounds test comes first, so callers may ask about neighbours off the board. Codes of zero
// and below are holes.
bool exists(const rules::Grid<int>& codes, int x, int y) { return rules::inBoard(x, y) && codes[x][y] > 0; }

// Cells that no unbroken lock above cuts off from the pieces falling in at the top.
std::set<Cell2> supplied(const rules::Grid<int>& codes, const std::set<Cell2>& broken) {
    std::set<Cell2> out;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = rules::kRows - 1; y >= 0; --y) {
            if (!exists(codes, x, y)) continue;
            out.insert({x, y});
            // The locked cell was inserted before this stop, so it counts as supplied itself; only
            // the cells below it are cut off. Once it is in broken, the walk goes on to the
            // bottom.
            if (rules::hasOverlay(codes[x][y]) && rules::isLocked(codes[x][y]) && !broken.count({x, y}))
                break;
        }
    }
    return out;
}

// Cells a run can clear once runs have broken every overlay within their reach.
std::set<Cell2> clearable(const rules::Grid<int>& codes) {
    std::set<Cell2> broken;
    // Breaking a lock can supply new cells, and breaking an overlay can make its cell usable in a
    // run, so the search repeats. Each further pass needs a newly broken cell, and the board is
    // finite, so it ends.
    while (true) {
        std::set<Cell2> plain, reached;
        // A cell under an unbroken overlay can be supplied but can't take part in a run yet.
        for (const Cell2& c : supplied(codes, broken)) {
            if (!rules::hasOverlay(codes[c.first][c.second]) || broken.count(c)) plain.insert(c);
        }
        for (const auto& [x, y] : plain) {
            // Right and up are enough, because a run is found from its left or bottom cell. Longer
            // runs are covered by overlapping threes: cells 0 to 3 come from the threes starting
            // at 0 and 1.
            for (const auto& [dx, dy] : {Cell2{1, 0}, Cell2{0, 1}}) {
                if (plain.count({x + dx, y + dy}) && plain.count({x + 2 * dx, y + 2 * dy})) {
                    for (int i = 0; i < 3; ++i) reached.insert({x + i * dx, y + i * dy});
                }
            }
        }
        bool more = false;
        for (const auto& [x, y] : reached) {
            // A clear breaks the overlays on its four direct neighbours. The insert reports true
            // only for a cell not broken before, so old breaks don't keep the loop going.
            for (const auto& [nx, ny] :
                 {Cell2{x, y + 1}, Cell2{x + 1, y}, Cell2{x, y - 1}, Cell2{x - 1, y}}) {
                if (exists(codes, nx, ny) && rules::hasOverlay(codes[nx][ny]) &&
                    broken.insert({nx, ny}).second) {
                    more = true;
                }
            }
        }
        if (!more) return reached;
    }
}

}  // namespace

TEST(ShippedLevels, TheDefaultProgressNamesEveryLevelMapAndOpensLevelOneOnly) {
    const progress::ProgressRead read = progress::readProgressDocument(shipped("WorldData.txt"));
    ASSERT_TRUE(read.maps) << read.error;
    ASSERT_EQ(read.maps->size(), 297u);
    // Record order matters as well as content: level 100 must sit at index 99 and have a name
    // starting with '2'.
    for (int level = 1; level <= 297; ++level) {
        const Player& p = (*read.maps)[level - 1];
        EXPECT_EQ(p, (Player{level, rules::levelMapName(level), level == 1, 0, 0}));
        EXPECT_EQ(p.Name[0], '0' + (level - 1) / 99 + 1) << "the world digit picks the background";
    }
}

class EveryLevel : public testing::TestWithParam<int> {};

TEST_P(EveryLevel, ReadsFillsWithAMoveAndLetsEveryCellAndTheStarBeReached) {
    // The parameter is the world counted from zero, so 1 covers levels 100 to 198.
    const int world = GetParam();
    std::set<rules::Grid<int>> layouts;
    for (int within = 1; within <= 99; ++within) {
        const std::string name = rules::levelMapName(99 * world + within);
        SCOPED_TRACE(name);
        const rules::LevelMapRead map = rules::readLevelMap(shipped("Maps/" + name + ".txt"));
        ASSERT_TRUE(map.codes) << map.error;
        const rules::Grid<int>& codes = *map.codes;
        // The set lives for one parameter, so layouts are compared within a world and not between
        // worlds.
        EXPECT_TRUE(layouts.insert(codes).second) << "two levels share a layout";

        const std::set<Cell2> reached = clearable(codes);
        int cells = 0;
        for (int x = 0; x < rules::kColumns; ++x) {
            for (int y = 0; y < rules::kRows; ++y) {
                if (!exists(codes, x, y)) continue;
                ++cells;
                EXPECT_TRUE(reached.count({x, y})) << "no run reaches (" << x << ", " << y << ")";
            }
        }
        testing_support::PlayFixture f(name);
        f.seconds(3.4);
        EXPECT_EQ(f.session().MapLoader.CellNotEmpty, cells);
        EXPECT_NE(f.hintPair()[0].x, -1) << "the first fill offers a swap";
        // Only the codes are filled in, since the lowest and highest cells are wanted from the
        // layout, without pieces.
        rules::Board layout;
        layout.codes = codes;
        for (int x = 0; x < rules::kColumns; ++x) {
            const int low = rules::lowestCell(layout, x);
            // A negative row means the column has no cell at all, so there is no goal to check.
            if (low < 0) continue;
            // The comparison is strict, so a column with a single cell fails too.
            EXPECT_LT(low, rules::highestCell(layout, x))
                << "column " << x << ": the star is placed on its goal";
            // By then every overlay is gone, so any three cells in a row can hold a run.
            EXPECT_TRUE(
                (exists(codes, x - 1, low) && (exists(codes, x - 2, low) || exists(codes, x + 1, low))) ||
                (exists(codes, x + 1, low) && exists(codes, x + 2, low)))
                << "column " << x << ": no row run clears the cell under the star";
        }
    }
}

// The suffix adds one to the parameter, so test names read World1 to World3.
INSTANTIATE_TEST_SUITE_P(Worlds, EveryLevel, testing::Values(0, 1, 2),
                         [](const auto& info) { return "World" + std::to_string(info.param + 1); });

TEST(ShippedLevels, TheClassicBoardFillsWithAMove) {
    testing_support::PlayFixture f("classic", 0);
    f.seconds(3.4);
    EXPECT_NE(f.hintPair()[0].x, -1);
}
