// Area clears on the real play scene: blasts, line lightning, the colour sweep, strikes, the line bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/Editor.hpp"
#include "board/Process.hpp"
#include "board_setup.hpp"
#include "play/MapLoader.hpp"
#include "play/Menu.hpp"
#include "play/Touch.hpp"

using Brisella::Scripts::Editor;
using Brisella::Scripts::Touch;

using presentation_support::PlayFixture;
using presentation_support::Put;
using presentation_support::settleCalm;

namespace {

using presentation_support::PrintTo;

// test-overlays: ice at (0,0), (3,0), (2,4), (3,4) and (5,7), a lock at (5,2), a hole at (5,6).
constexpr const char* kOverlays = "test-overlays";

// The code expected at a cell once its overlay has been broken, 1 or 2 in the cases below.
struct Overlay {
    int x, y, codeAfter;
};

// The power-up fires 0.2 s after the clear starts; gravity comes 0.45 s after the clears it starts.
void fire(PlayFixture& f, int x, int y, int power) {
    Jewel* p = f.at(x, y);
    ASSERT_NE(p, nullptr);
    p->PowerUp = power;
    p->Destroying();
    // Thirteen frames are about 0.217 s: late enough for the power-up to have fired and early
    // enough that gravity has not yet filled the cleared cells.
    f.frames(13);
}

struct BlastCase {
    const char* name;
    int x, y;
    // Pieces turned into something else after the board has settled, before the blast.
    std::vector<Put> changes;
    std::vector<std::pair<int, int>> kept;  // cells of the block whose piece stays
    std::vector<Overlay> overlays;
    std::vector<const char*> cues;
};

class BombBlast : public ::testing::TestWithParam<BlastCase> {};

// Fires a bomb on a settled board, then checks the 3 by 3 block cell by cell and the whole board
// by its piece count.
TEST_P(BombBlast, ClearsItsBlockButNotTheStarOrPiecesUnderOverlays) {
    const BlastCase& c = GetParam();
    PlayFixture f(kOverlays);
    // A fatal failure inside a helper only returns from the helper; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(settleCalm(f, kOverlays));
    for (const Put& p : c.changes) {
        // The token is a number that serves as both type and power, so "99" makes the star piece.
        f.at(p.x, p.y)->type = std::stoi(p.token);
        f.at(p.x, p.y)->PowerUp = f.at(p.x, p.y)->type;
    }
    const int before = f.pieceCount();
    fire(f, c.x, c.y, 1);
    int block = 0;
    for (int x = c.x - 1; x <= c.x + 1; ++x) {
        for (int y = c.y - 1; y <= c.y + 1; ++y) {
            // At the corner (0,0) only four of the nine cells are on the board, and only those may
            // count.
            if (!rules::inBoard(x, y)) continue;
            ++block;
            const bool keeps = std::count(c.kept.begin(), c.kept.end(), std::make_pair(x, y)) > 0;
            EXPECT_EQ(f.at(x, y) != nullptr, keeps) << "cell " << x << "," << y;
        }
    }
    // The bomb at (4,1) has nine cells and two kept pieces, so exactly seven pieces go. Any loss
    // outside the block would show up here.
    EXPECT_EQ(f.pieceCount(), before - (block - static_cast<int>(c.kept.size())))
        << "only the block's board cells are visited";
    // A kept piece under an overlay is not untouched: the blast takes the overlay, and the piece
    // stays in its place.
    for (const Overlay& o : c.overlays) EXPECT_EQ(f.code(o.x, o.y), o.codeAfter) << o.x << "," << o.y;
    // At least one, since one blast may break several overlays with the same sound.
    for (const char* cue : c.cues) EXPECT_GE(f.h().audio.count(cue), 1) << cue;
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BombBlast,
    ::testing::Values(BlastCase{"CornerOnIce", 0, 0, {}, {}, {{0, 0, 1}}, {"boom"}},
                      BlastCase{"LockAndIceOnTheDiagonals",
                                4,
                                1,
                                {},
                                {{3, 0}, {5, 2}},
                                {{3, 0, 1}, {5, 2, 2}},
                                {"boom", "icecash", "lockcash"}},
                      BlastCase{"NextToTheStarPiece", 2, 2, {{3, 3, "99"}}, {{3, 3}}, {}, {"boom"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The power selects the direction: 2 clears the row through the piece and 3 its column.
struct LineCase {
    const char* name;
    int x, y, power;
    std::vector<Overlay> overlays;
    std::vector<const char*> cues;
};

class LineLightning : public ::testing::TestWithParam<LineCase> {};

// Each cell's overlay break reaches the next cell before it is visited, so overlay pieces past the first
// cell of the line are cleared in the same pass.
TEST_P(LineLightning, ClearsEveryPieceOfTheLineInOnePass) {
    // Unlike the bomb, which leaves the piece under a broken overlay, a line takes both overlay
    // and piece, so no cell of it may hold a piece afterwards.
    const LineCase& c = GetParam();
    PlayFixture f(kOverlays);
    ASSERT_NO_FATAL_FAILURE(settleCalm(f, kOverlays));
    const bool row = c.power == 2;
    const int length = row ? rules::kColumns : rules::kRows;
    int onLine = 0;
    // The pieces are counted before firing because a cell of the line need not hold one, so its
    // length could be more than what is cleared.
    for (int i = 0; i < length; ++i) onLine += (row ? f.at(i, c.y) : f.at(c.x, i)) ? 1 : 0;
    const int before = f.pieceCount();
    fire(f, c.x, c.y, c.power);
    for (int i = 0; i < length; ++i) EXPECT_EQ(row ? f.at(i, c.y) : f.at(c.x, i), nullptr) << "cell " << i;
    EXPECT_EQ(f.pieceCount(), before - onLine);
    for (const Overlay& o : c.overlays) EXPECT_EQ(f.code(o.x, o.y), o.codeAfter) << o.x << "," << o.y;
    for (const char* cue : c.cues) EXPECT_GE(f.h().audio.count(cue), 1) << cue;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineLightning,
    ::testing::Values(
        LineCase{"RowOverTwoIcedNeighbours", 0, 4, 2, {{2, 4, 1}, {3, 4, 1}}, {"elec", "icecash"}},
        LineCase{"ColumnThroughAHoleReachesTheIceAboveIt",
                 5,
                 3,
                 3,
                 {{5, 2, 2}, {5, 7, 1}},
                 {"elec", "lockcash", "icecash"}}),
    [](const auto& info) { return std::string(info.param.name); });

int countOfType(PlayFixture& f, int type) {
    int n = 0;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            const Jewel* p = f.at(x, y);
            n += p && p->type == type ? 1 : 0;
        }
    }
    return n;
}

// Watches one sweep in three stages: a swap tried while it runs, the last frame before the lock
// lifts, and the same swap tried again afterwards.
TEST(ColourSweep, EightPiecesLockTheBoardAndStopTheClockFor2point4Seconds) {
    PlayFixture f("1-01");
    // Eight pieces of colour 6, which the calm board lacks; swapping (4,4) with (4,3) makes a run of 1s
    // on row 3.
    ASSERT_NO_FATAL_FAILURE(settleCalm(f, "1-01",
                                       {{0, 8, "6"},
                                        {3, 7, "6"},
                                        {4, 6, "6"},
                                        {2, 5, "6"},
                                        {5, 5, "6"},
                                        {4, 4, "1"},
                                        {5, 3, "1"},
                                        {6, 3, "1"},
                                        {1, 2, "6"},
                                        {6, 1, "6"},
                                        {3, 0, "6"}}));
    // Waits up to ten seconds for the start-up to end; without a running phase the stop of the
    // clock could not be seen.
    for (int i = 0; i < 600 && !f.session().phase.isRun(); ++i) f.frames(1);
    ASSERT_TRUE(f.session().phase.isRun());
    // Refills would bring new pieces into cells the sweep has not reached yet.
    f.world().firstOfType<Process>()->setEnabled(false);
    const int before = f.pieceCount();
    // The sweep is started directly on the piece at (0,8), so its type, 6, is the one to be
    // cleared and no swap disturbs the rest.
    f.world().firstOfType<Touch>()->start("colour sweep", Editor::DestroyAllType(f.world(), f.at(0, 8)));
    EXPECT_TRUE(f.session().Editor.down);
    EXPECT_FALSE(f.session().phase.isRun());

    f.tap(4, 4);
    f.tap(4, 3);
    f.frames(20);
    ASSERT_NE(f.at(4, 4), nullptr);
    EXPECT_EQ(f.at(4, 4)->type, 1) << "a swap during the sweep is ignored";
    // The piece at (5,3) belongs to the run the swap would make, so finding it in place shows that
    // nothing was cleared.
    EXPECT_NE(f.at(5, 3), nullptr);

    // The two taps took two frames each and the wait twenty, which makes 24. This brings the total
    // to 143 frames, one short of the 144 that make 2.4 s.
    f.frames(143 - 24);
    EXPECT_TRUE(f.session().Editor.down);
    EXPECT_FALSE(f.session().phase.isRun());
    // All eight are already gone while the board is still locked, so the lock outlasts the last
    // clear.
    EXPECT_EQ(countOfType(f, 6), 0);
    EXPECT_EQ(f.pieceCount(), before - 8);
    // Frame 145 is just past the 2.4 s, so the lock and the clock must both be released by now.
    f.frames(2);
    EXPECT_FALSE(f.session().Editor.down);
    EXPECT_TRUE(f.session().phase.isRun());

    // The very swap that was ignored before, so the only difference is that the sweep has ended.
    f.tap(4, 4);
    f.tap(4, 3);
    f.frames(10);
    EXPECT_EQ(f.at(5, 3), nullptr) << "swaps are taken again after the sweep";
}

// The third bomb at (5,7) lies away from the swapped pair and must go too. The piece count then
// shows that these three are all that was cleared.
TEST(ColourSweep, TwoColourBombsSweptTogetherClearEveryColourBomb) {
    PlayFixture f("1-01");
    ASSERT_NO_FATAL_FAILURE(settleCalm(f, "1-01", {{1, 4, "9"}, {2, 4, "9"}, {5, 7, "9"}}));
    f.tap(1, 4);
    f.tap(2, 4);
    f.frames(25);
    EXPECT_EQ(countOfType(f, 9), 0);
    EXPECT_EQ(f.pieceCount(), rules::kColumns * rules::kRows - 3);
}

int overlayCount(PlayFixture& f) {
    int n = 0;
    for (int x = 0; x < rules::kColumns; ++x) {
        // Codes from 11 up carry an overlay; a broken one leaves a lower code, as in the cases
        // above.
        for (int y = 0; y < rules::kRows; ++y) n += f.code(x, y) >= 11 ? 1 : 0;
    }
    return n;
}

TEST(LightningStrike, PrefersOverlayCellsAndBreaksTheOverlayInsteadOfThePiece) {
    PlayFixture f(kOverlays);
    ASSERT_NO_FATAL_FAILURE(settleCalm(f, kOverlays));
    // The point is random, so it is drawn twenty times; a single draw could land on an overlay by
    // chance.
    for (int i = 0; i < 20; ++i) {
        const rules::GridPos p = Editor::RandomPoint(f.world());
        // An x of -1 means no point was found, which must not happen while overlays are left.
        ASSERT_NE(p.x, -1);
        EXPECT_GE(f.code(p.x, p.y), 11) << p.x << "," << p.y;
    }
    const int before = f.pieceCount(), overlays = overlayCount(f);
    Editor::LightingRandomPoint(f.world());
    f.frames(1);
    // One of the board's six overlays is gone and the number of pieces is the same, so the strike
    // was spent on the overlay.
    EXPECT_EQ(overlayCount(f), overlays - 1);
    EXPECT_EQ(f.pieceCount(), before);
    EXPECT_EQ(f.h().audio.count("bliz"), 1);
}

struct StarCase {
    const char* name;
    bool star;
};

class StarPhaseStrike : public ::testing::TestWithParam<StarCase> {};

// Both cases put the same star piece at (3,6) and differ only in whether the session refers to it.
// Without that reference the strikes have no target and must clear nothing and make no sound.
TEST_P(StarPhaseStrike, HitsOnlyBelowTheStarPiece) {
    PlayFixture f("1-01");
    ASSERT_NO_FATAL_FAILURE(settleCalm(f, "1-01", {{3, 6, "99"}}));
    f.session().MapLoader.Starwin = true;
    f.session().MapLoader.CellNotEmpty = 0;
    if (GetParam().star) f.session().MapLoader.starwin = f.at(3, 6);
    // Twelve strikes against the six cells under the star, so they also cover what happens as the
    // targets run low.
    for (int i = 0; i < 12; ++i) Editor::LightingRandomPoint(f.world());
    f.frames(1);
    int cleared = 0;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            if (f.at(x, y)) continue;
            ++cleared;
            // Other pieces may go only from column 3 below row 6; the star's own cell and those
            // above it are out of reach.
            EXPECT_TRUE(x == 3 && y < 6) << "struck " << x << "," << y;
        }
    }
    EXPECT_EQ(cleared > 0, GetParam().star);
    EXPECT_EQ(f.h().audio.count("bliz") > 0, GetParam().star);
    ASSERT_NE(f.at(3, 6), nullptr);
    EXPECT_EQ(f.at(3, 6)->type, 99);
}

INSTANTIATE_TEST_SUITE_P(Cases, StarPhaseStrike,
                         ::testing::Values(StarCase{"WithStar", true}, StarCase{"WithoutStar", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaves a few plain pieces among special ones, hands out more line bonuses than one, and checks
// that the plain pieces alone have changed.
TEST(LineBonus, UpgradesOnlyPlainPiecesOnBoardCellsWithARotatedMarker) {
    PlayFixture f(kOverlays);
    // A plain piece in the hole at (5,6) must never be chosen.
    ASSERT_NO_FATAL_FAILURE(settleCalm(f, kOverlays, {{5, 6, "0"}}));
    std::set<std::pair<int, int>> plain;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            Jewel* p = f.at(x, y);
            // Numbers the cells column by column. Multiples of 6 stay plain, and the others take
            // one of four special kinds by their remainder on division by 4.
            const int i = x * rules::kRows + y;
            if (i % 6 == 0) {
                plain.insert({x, y});
                continue;
            }
            // The piece in the hole stays plain but is left out of the plain set, so it is held to
            // the rule that it must not change.
            if (x == 5 && y == 6) continue;
            switch (i % 4) {
                case 0: p->type = p->PowerUp = 9; break;
                case 1: p->PowerUp = 1; break;
                case 2: p->PowerUp = 4; break;
                default: p->type = p->PowerUp = 99; break;
            }
        }
    }
    std::vector<std::pair<int, int>> before;
    for (int x = 0; x < rules::kColumns; ++x) {
        // Stored in the same column by column order, so x * kRows + y finds a cell's old state
        // again below.
        for (int y = 0; y < rules::kRows; ++y) before.push_back({f.at(x, y)->type, f.at(x, y)->PowerUp});
    }
    // Thirty calls have to reach every plain piece, because each one is checked for a line below.
    // Calls that find none left must still not touch the special pieces.
    for (int i = 0; i < 30; ++i) Editor::addLighting(f.world());
    f.frames(1);

    std::set<int> codes;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            const Jewel* p = f.at(x, y);
            if (!plain.count({x, y})) {
                EXPECT_EQ((std::pair<int, int>(p->type, p->PowerUp)),
                          before[std::size_t(x * rules::kRows + y)])
                    << "special or hole piece at " << x << "," << y << " changed";
                continue;
            }
            codes.insert(p->PowerUp);
            ASSERT_TRUE(p->PowerUp == 2 || p->PowerUp == 3) << x << "," << y << " got " << p->PowerUp;
            const engine::GameObject* render = p->render();
            // Exactly one marker: two would mean that the same piece had been upgraded twice.
            ASSERT_EQ(render->childCount(), 1);
            const engine::GameObject* line = render->child(0);
            EXPECT_EQ(line->name(), "Line(Clone)");
            // The row marker is turned 90 degrees from the column marker, 110 against 20.
            EXPECT_FLOAT_EQ(line->localRotation().z, p->PowerUp == 2 ? 110.0f : 20.0f);
            EXPECT_FLOAT_EQ(line->localPosition().z, -1.2f);
        }
    }
    // The direction varies from piece to piece, so across all plain pieces both powers must turn
    // up.
    EXPECT_EQ(codes, (std::set<int>{2, 3})) << "both lines are given";
}

}  // namespace
