// Scenario tests on the real play scene: runs clearing, pieces falling, special pieces made.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "play/PauseUI.hpp"
#include "scenario_support.hpp"

using namespace board_scenarios;

namespace {

TEST(BoardScenario, StartUpSlidesTheBoardInAndFillsItUntilQuiet) {
    PlayFixture f("1-01");
    auto* board = f.world().find("Board");
    // The position is read before any time passes, to show that the board stands still for the
    // first 1.4 s. By 3.1 s it has reached its resting place, still without pieces.
    const float startX = board->localPosition().x;
    f.seconds(1.4);
    EXPECT_FLOAT_EQ(board->localPosition().x, startX);
    f.seconds(1.7);
    EXPECT_FLOAT_EQ(board->localPosition().x, -2.87f);
    EXPECT_EQ(f.pieceCount(), 0);
    f.startAndSettle();
    // Seven columns of nine rows, all filled.
    EXPECT_EQ(f.pieceCount(), 63);
    EXPECT_FALSE(anyRun(f));
    // An x of -1 in the hint pair means that no move was found.
    EXPECT_NE(f.hintPair()[0].x, -1) << "the first fill leaves a move";
}

// ---- Piece lifecycle and gravity ----

TEST(BoardScenario, ARowRunLeavesTheGridAtOnceTakesALayerEachAndIsGoneAt0_7s) {
    PlayFixture f("test-layers-lock");
    ready(f, kTwoMoves);
    const int notEmpty = f.session().MapLoader.CellNotEmpty;
    // References are taken before the swap because the pieces leave the grid at once and couldn't
    // be looked up afterwards. The third is listed at (2,6), where it stands before it moves up
    // into row 7.
    auto run = piecesAt(f, {{0, 7}, {1, 7}, {2, 6}});
    auto above = piecesAt(f, {{0, 8}, {1, 8}, {2, 8}});
    swap(f, 2, 6, 2, 7);

    for (int x = 0; x < 3; ++x) EXPECT_EQ(f.at(x, 7), nullptr) << x;
    for (const auto& p : run) EXPECT_TRUE(p && p->isDestroy);
    EXPECT_TRUE(run[0]->isSound) << "the leftmost piece plays the clear sound";
    EXPECT_FALSE(run[1]->isSound);
    EXPECT_FALSE(run[2]->isSound);
    EXPECT_EQ(f.cellAt(0, 7)->Type, 0);
    EXPECT_TRUE(f.cellAt(0, 7)->isEmpty);
    EXPECT_EQ(f.cellAt(1, 7)->Type, 0);
    EXPECT_EQ(f.cellAt(2, 7)->Type, 1) << "a two-layer cell keeps one layer";
    EXPECT_FALSE(f.cellAt(2, 7)->isEmpty);
    EXPECT_EQ(f.cellAt(2, 7)->gameObject().get<engine::Animator>()->lastClip(), "bluetogray");
    // Three cells were hit but only two lost their last layer, so the count of cells still to
    // empty drops by two.
    EXPECT_EQ(f.session().MapLoader.CellNotEmpty, notEmpty - 2);

    // A frame is 1/60 s: 11 frames are still short of 0.2 s, and the twelfth reaches it.
    f.frames(11);
    EXPECT_EQ(f.h().audio.count("jewelclr"), 0);
    f.frames(1);
    EXPECT_EQ(f.h().audio.count("jewelclr"), 1) << "0.2 s after the clear began";
    EXPECT_EQ(stateOf(run[0].get()), 2) << "the clear animation of colour 2";
    EXPECT_EQ(f.at(0, 8), above[0].get());
    // Counts from the start of the clear: the 12 frames already run plus those until the cell is
    // filled again. At 60 frames a second, 0.45 s is frame 27, and one more is allowed for the
    // step that notices it.
    const int gravity = 12 + framesUntilRefilled(f, 0, 7);
    EXPECT_GE(gravity, 27) << "no gravity before 0.45 s";
    EXPECT_LE(gravity, 28) << "gravity in the first frame after 0.45 s";
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(f.at(x, 7), above[std::size_t(x)].get()) << "fell one row, column " << x;
        EXPECT_EQ(above[std::size_t(x)]->baseY, 7);
        ASSERT_NE(f.at(x, 8), nullptr);
        EXPECT_FLOAT_EQ(f.at(x, 8)->gameObject().localPosition().y, 11)
            << "refilled from above, column " << x;
    }
    // Brings the total to 41 frames since the clear, whatever gravity took: with 28, that is 13
    // more. Frame 42 is 0.7 s, when the pieces must be gone.
    f.frames(41 - gravity);
    for (const auto& p : run) EXPECT_TRUE(p) << "still showing its clear";
    f.frames(1);
    for (const auto& p : run) EXPECT_FALSE(p) << "destroyed 0.7 s after its clear began";
    // Three pieces cleared but the sound played once, since only one of them carries isSound.
    EXPECT_EQ(f.h().audio.count("jewelclr"), 1);
}

TEST(BoardScenario, ClassicCellsKeepTheirLayers) {
    PlayFixture f("classic", 0);
    ready(f, kTwoMoves);
    swap(f, 2, 6, 2, 7);
    // Confirms that the run did clear, so that the unchanged layers below mean something.
    ASSERT_EQ(f.at(0, 7), nullptr);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(f.cellAt(x, 7)->Type, 1) << x;
        EXPECT_FALSE(f.cellAt(x, 7)->isEmpty) << x;
    }
}

TEST(BoardScenario, APieceOnACrossingByItsOwnCheckIsLeftToIt) {
    PlayFixture f("1-01");
    // Row strings go from the top down, so the fifth, starting 1 1 1, is row 4. It already holds a
    // run at x = 0 to 2.
    ready(f,
          {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "1 1 1 5 0 1 2",
           "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"},
          false);
    Jewel* crossing = f.at(1, 4);
    // The runs are set by hand: the column listed here isn't one of equal colours, as (1,5) holds
    // a 5. What matters is that the piece has both a row and a column of its own.
    crossing->setRuns({{0, 4}, {1, 4}, {2, 4}}, {{1, 4}, {1, 5}, {1, 6}});
    // The check starts from the left end of the row. It takes (0,4) and (2,4) but must pass over
    // the crossing, which is left to handle its own two runs.
    f.at(0, 4)->JewelProcessing();
    f.frames(1);
    EXPECT_EQ(f.at(0, 4), nullptr);
    EXPECT_EQ(f.at(2, 4), nullptr);
    EXPECT_EQ(f.at(1, 4), crossing);
    EXPECT_FALSE(crossing->isDestroy);
}

TEST(BoardScenario, AColumnThatLosesThreeFallsThreeRowsAndRefillsFromY11) {
    PlayFixture f("1-01");
    ready(f, kTwoMoves);
    // The four pieces above the run, from the lowest up; after the fall they must stand in the
    // same order in rows 2 to 5.
    auto above = piecesAt(f, {{5, 5}, {5, 6}, {5, 7}, {5, 8}});
    engine::Ref<Jewel> mover = f.at(6, 4);
    engine::Ref<Jewel> bottom = f.at(5, 2);
    swap(f, 6, 4, 5, 4);
    for (int y = 2; y <= 4; ++y) EXPECT_EQ(f.at(5, y), nullptr) << y;
    // Here the piece that was moved plays the sound, not the lowest one, whereas in a row run it
    // is the leftmost.
    EXPECT_TRUE(mover->isSound) << "a column run lists the checking piece first";
    EXPECT_FALSE(bottom->isSound);

    framesUntilRefilled(f, 5, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.at(5, 2 + i), above[std::size_t(i)].get()) << "fell three rows from row " << 5 + i;
        EXPECT_EQ(above[std::size_t(i)]->baseY, 2 + i);
    }
    for (int y = 6; y <= 8; ++y) {
        ASSERT_NE(f.at(5, y), nullptr);
        // New pieces start stacked above the board: those for rows 6, 7 and 8 begin at heights 11,
        // 12 and 13, while baseY already names the row they will reach.
        EXPECT_FLOAT_EQ(f.at(5, y)->gameObject().localPosition().y, float(y + 5))
            << "new piece for row " << y;
        EXPECT_EQ(f.at(5, y)->baseY, y);
    }
    settle(f);
    EXPECT_EQ(f.pieceCount(), 63);
}

TEST(BoardScenario, ClearsThatOverlapMergeIntoOneGravityPassAfterTheLast) {
    PlayFixture f("1-01");
    ready(f, kTwoMoves);
    swap(f, 2, 6, 2, 7);
    f.seconds(0.3);
    swap(f, 6, 4, 5, 4);
    ASSERT_EQ(f.at(5, 3), nullptr);
    // Gravity waits 0.45 s after the latest clear. At 0.25 s after the second swap the first clear
    // is past its own 0.45 s, yet nothing may fall; at 0.5 s both columns must have been refilled.
    f.seconds(0.25);
    EXPECT_EQ(f.at(0, 7), nullptr) << "the first clear began 0.5 s ago, but a later one restarted the timer";
    f.seconds(0.25);
    EXPECT_NE(f.at(0, 7), nullptr);
    EXPECT_NE(f.at(5, 2), nullptr);
}

TEST(BoardScenario, ARunOfFourLeavesABombOnItsSecondPiece) {
    // Row 3 holds 0 0 . 0 or 0 . 0 0; the 0 below the gap moves up into it.
    static constexpr BoardRows kThirdMissing = {
        "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
        "0 0 2 0 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0",
    };
    static constexpr BoardRows kSecondMissing = {
        "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
        "0 2 0 0 4 5 0", "4 0 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0",
    };
    // gap is the column in row 3 that lacks its 0. The piece that fills it comes from (gap, 2),
    // and moverIsBomb turns that piece into a bomb before the swap.
    const struct {
        const char* what;
        BoardRows rows;
        int gap;
        bool moverIsBomb;
    } cases[] = {
        {"made by the third piece: the second becomes a bomb", kThirdMissing, 2, false},
        {"made by the second piece: it becomes the bomb", kSecondMissing, 1, false},
        {"made by the second piece, already a bomb: all four go and it explodes", kSecondMissing, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayFixture f("1-01");
        ready(f, c.rows);
        if (c.moverIsBomb) f.at(c.gap, 2)->PowerUp = 1;
        // Picks the piece expected to become the bomb, before the swap moves anything. With gap 2
        // it already stands at (1,3); with gap 1 it is the mover, still at (1,2).
        engine::Ref<Jewel> bomb = c.gap == 2 ? f.at(1, 3) : f.at(1, 2);
        swap(f, c.gap, 2, c.gap, 3);
        for (int x : {0, 2, 3}) EXPECT_EQ(f.at(x, 3), nullptr) << x;
        if (c.moverIsBomb) {
            EXPECT_EQ(f.at(1, 3), nullptr);
            // No upgrade takes place when the mover is already a bomb, so there is no strike. The
            // explosion comes later and is checked after 0.25 s.
            EXPECT_EQ(strikes(f), 0);
            f.seconds(0.25);
            EXPECT_EQ(f.h().audio.count("boom"), 1);
            // The bomb stands at (1,3), so its block spans x = 0 to 2 and y = 2 to 4. Row 3 went
            // with the run, which leaves these six cells to the blast.
            for (auto [x, y] : {std::pair{0, 2}, {1, 2}, {2, 2}, {0, 4}, {1, 4}, {2, 4}}) {
                EXPECT_EQ(f.at(x, y), nullptr) << "blast at " << x << "," << y;
            }
            continue;
        }
        EXPECT_EQ(f.at(1, 3), bomb.get());
        EXPECT_EQ(bomb->PowerUp, 1);
        EXPECT_FALSE(bomb->isDestroy);
        EXPECT_NE(bomb->render()->findChild("Bomb(Clone)"), nullptr) << "bomb marker";
        EXPECT_EQ(f.cellAt(1, 3)->Type, 0) << "the upgrade takes the cell's layer";
        EXPECT_EQ(strikes(f), 1) << "one lightning strike";
    }
}

// Direct calls on the real scene: which pieces an area clear takes and which overlays it breaks.
TEST(BoardScenario, AreaClearsTakeTheirCellsAndBreakOverlaysAhead) {
    // test-lines: ice at x = 0, 2, 3 of row 4 and right of the hole at (3,2); the star piece at (5,4).
    static constexpr BoardRows kLines = {
        "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 99 2",
        "0 1 2 3 4 5 0", "4 5 0 . 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0",
    };
    // Each case names a static clear function and its starting cell. The expected cells are
    // written as text in the order of the scan below, column by column from the bottom up.
    const struct {
        const char* what;
        const char* map;
        PieceTypes rows;
        void (*clear)(engine::World&, rules::GridPos);
        int x, y;
        const char* taken;  // cells left without a piece
        const char* bared;  // cells whose overlay broke
    } cases[] = {
        {"a bomb in the corner", "1-01", calmBoard(), &Editor::DestroyAround, 0, 0, "(0,0) (0,1) (1,0) (1,1)",
         ""},
        {"row lightning over two ice cells in a row, sparing the star piece", "test-lines", piecesOf(kLines),
         &Editor::RowLighting, 1, 4, "(1,4) (2,4) (3,4) (4,4) (6,4)", "(0,4) (2,4) (3,4)"},
        {"column lightning through a hole", "test-lines", piecesOf(kLines), &Editor::ColumnLighting, 3, 6,
         "(3,0) (3,1) (3,3) (3,4) (3,5) (3,6) (3,7) (3,8)", "(2,4) (3,4) (4,2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayFixture f(c.map);
        ready(f, c.rows);
        // A copy of the codes from before the clear; the live ones change with it and couldn't
        // show which overlays broke.
        const auto codes = f.session().board.codes;
        c.clear(f.world(), rules::pos(c.x, c.y));
        rules::PosList taken, bared;
        for (int x = 0; x < rules::kColumns; ++x) {
            for (int y = 0; y < rules::kRows; ++y) {
                // A cell counts as taken only if it has no piece and its code is above 0. This
                // keeps the hole at (3,2) out of the list, since it never had a piece.
                if (!f.at(x, y) && f.code(x, y) > 0) taken.push_back({x, y});
                // Codes from 11 up stand for a cell with an overlay, so falling below 11 means
                // that it broke. Both lists can name the same cell, and (0,4) shows one that lost
                // its ice but kept its piece.
                if (codes[std::size_t(x)][std::size_t(y)] >= 11 && f.code(x, y) < 11) {
                    bared.push_back({x, y});
                }
            }
        }
        EXPECT_EQ(text(taken), c.taken);
        EXPECT_EQ(text(bared), c.bared);
    }
}

TEST(BoardScenario, ABombClearsItsBlockButNotTheStarPieceNorPiecesUnderAnOverlay) {
    // Lock at (2,3) and ice at (4,3), diagonal to the bomb at (3,4); the star piece at (2,5).
    PlayFixture f("test-bomb-block");
    ready(f, {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 1 5 0", "4 5 99 1 2 3 4", "2 3 4 1 0 1 2",
              "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"});
    // Marks the piece laid out as 99 as the star piece, and the next line makes the 1 at (3,4) a
    // bomb.
    f.at(2, 5)->PowerUp = 99;
    f.at(3, 4)->PowerUp = 1;
    auto kept = piecesAt(f, {{2, 3}, {4, 3}, {2, 5}});
    // Brings the 1 from (4,6) to (3,6), which completes the column (3,4), (3,5), (3,6) with the
    // bomb at its lower end.
    swap(f, 4, 6, 3, 6);
    ASSERT_EQ(f.at(3, 4), nullptr) << "the bomb is in the run";
    f.seconds(0.25);
    EXPECT_EQ(f.h().audio.count("boom"), 1);
    for (auto [x, y] : {std::pair{2, 4}, {3, 3}, {4, 4}, {4, 5}})
        EXPECT_EQ(f.at(x, y), nullptr) << x << "," << y;
    EXPECT_EQ(f.at(2, 3), kept[0].get());
    EXPECT_EQ(f.at(4, 3), kept[1].get());
    EXPECT_EQ(f.at(2, 5), kept[2].get());
    // The blast broke both overlays, although the pieces beneath them stayed.
    EXPECT_EQ(f.code(2, 3), 1);
    EXPECT_EQ(f.code(4, 3), 1);
    EXPECT_EQ(f.h().audio.count("lockcash"), 1);
    EXPECT_EQ(f.h().audio.count("icecash"), 1);
    // Of the bomb's eight neighbours, (3,5) went with the run and three are kept, which leaves
    // four. The total is read before gravity refills the board.
    EXPECT_EQ(f.pieceCount(), 63 - 7) << "three of the run and four of the block";
}

TEST(BoardScenario, AColourBombIsMadeWhereTheRunsMeetOrInTheMiddleOfFive) {
    // The swap moves the piece at (fromX, fromY) to (toX, toY), where it must stay as the colour
    // bomb. cleared lists the other four pieces of its runs.
    const struct {
        const char* what;
        BoardRows rows;
        int fromX, fromY, toX, toY;
        std::vector<std::pair<int, int>> cleared;
    } cases[] = {
        {"a row of five from its middle",
         {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
          "0 0 2 0 0 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"},
         2,
         2,
         2,
         3,
         {{0, 3}, {1, 3}, {3, 3}, {4, 3}}},
        {"an L from its corner",
         {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 5 2 3 4 5 0", "4 5 0 1 2 3 4", "5 3 5 5 0 1 2",
          "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"},
         0,
         4,
         1,
         4,
         {{2, 4}, {3, 4}, {1, 5}, {1, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayFixture f("1-01");
        ready(f, c.rows);
        // Taken before the swap, to prove that the moved piece itself is turned into the colour
        // bomb and not replaced by a new one.
        engine::Ref<Jewel> maker = f.at(c.fromX, c.fromY);
        swap(f, c.fromX, c.fromY, c.toX, c.toY);
        EXPECT_EQ(f.at(c.toX, c.toY), maker.get());
        EXPECT_EQ(maker->type, 9);
        // A colour bomb carries 9 both as its type and as its PowerUp, so it no longer counts as a
        // piece of its old colour.
        EXPECT_EQ(maker->PowerUp, 9);
        EXPECT_FALSE(maker->isDestroy);
        EXPECT_FALSE(maker->render()->get<engine::SpriteRenderer>()->visible()) << "colour sprite hidden";
        EXPECT_NE(maker->render()->findChild("ColourBomb(Clone)"), nullptr);
        for (auto [x, y] : c.cleared) EXPECT_EQ(f.at(x, y), nullptr) << x << "," << y;
        EXPECT_EQ(strikes(f), 2) << "a strike for the bomb step and one for the colour bomb";
    }
}

TEST(BoardScenario, ARowOfFiveCompletedAtItsEndMakesNoColourBomb) {
    PlayFixture f("1-01");
    ready(f,
          {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
           "0 0 0 0 4 5 0", "4 5 0 1 0 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"},
          false);
    // The 0 at (4,2) moves up to the right end of 0 0 0 0 in row 3. Only this piece goes: the
    // other four stay as plain pieces, and none of them turns into a colour bomb.
    engine::Ref<Jewel> end = f.at(4, 2);
    swap(f, 4, 2, 4, 3);
    EXPECT_EQ(f.at(4, 3), nullptr);
    EXPECT_TRUE(end->isDestroy);
    for (int x = 0; x < 4; ++x) {
        ASSERT_NE(f.at(x, 3), nullptr) << x;
        EXPECT_FALSE(f.at(x, 3)->isDestroy) << x;
        EXPECT_EQ(f.at(x, 3)->type, 0) << x;
    }
}

TEST(BoardScenario, AColourBombSwapSweepsThePartnersColourWhileTheBoardIsLocked) {
    PlayFixture f("1-01");
    ready(f, {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 9 0 1 2",
              "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"});
    // The clock must be running before the swap, or the later check that it stands still would
    // prove nothing.
    f.seconds(1.8);
    ASSERT_TRUE(f.session().phase.isRun());
    int zeros = 0;
    // Counts the pieces of the partner's colour on the full board, including the partner at (4,4).
    // This layout has 12, so the sweep below takes 0.3 * 11 = 3.3 s.
    for (int x = 0; x < rules::kColumns; ++x)
        for (int y = 0; y < rules::kRows; ++y) zeros += f.at(x, y)->type == 0 ? 1 : 0;
    engine::Ref<Jewel> bomb = f.at(3, 4), partner = f.at(4, 4);
    swap(f, 3, 4, 4, 4);
    EXPECT_TRUE(bomb->isDestroy);
    EXPECT_TRUE(partner->isDestroy);
    EXPECT_EQ(text(bomb->PosMap), "(3,4)") << "the grid is not swapped";
    EXPECT_EQ(text(partner->PosMap), "(4,4)");
    EXPECT_TRUE(f.session().Editor.down);
    EXPECT_FALSE(f.session().phase.isRun()) << "the clock stands still";
    f.tap(1, 1);
    EXPECT_FALSE(touch(f).JewelSelected) << "presses are ignored during the sweep";

    // One swept piece every 0.3 s; the partner has left the grid before the sweep reaches it.
    const double sweep = 0.3 * (zeros - 1);
    // At 3.1 s the last 0 has already gone, but its 0.3 s step isn't over, so the board is still
    // locked. The next 0.3 s pass the end at 3.3 s.
    f.seconds(sweep - 0.2);
    EXPECT_TRUE(f.session().Editor.down);
    for (int x = 0; x < rules::kColumns; ++x)
        for (int y = 0; y < rules::kRows; ++y)
            EXPECT_FALSE(f.at(x, y) && f.at(x, y)->type == 0) << x << "," << y;
    // The partner went with the swap itself, so it adds no sweep sound: 11 for the 12 pieces
    // counted.
    EXPECT_EQ(f.h().audio.count("bliz"), zeros - 1);
    f.seconds(0.3);
    EXPECT_FALSE(f.session().Editor.down);
    EXPECT_TRUE(f.session().phase.isRun());
    EXPECT_FALSE(bomb);
}

// A pause lets go of its own hold on the board only: the sweep it froze keeps the board and the clock
// until its last cell, however the pause ended.
TEST(BoardScenario, ASweepPausedHalfwayKeepsTheBoardLockedAfterTheResume) {
    PlayFixture f("1-01");
    ready(f, {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 9 0 1 2",
              "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"});
    f.seconds(1.8);
    ASSERT_TRUE(f.session().phase.isRun());
    int zeros = 0;
    for (int x = 0; x < rules::kColumns; ++x)
        for (int y = 0; y < rules::kRows; ++y) zeros += f.at(x, y)->type == 0 ? 1 : 0;
    const double sweep = 0.3 * (zeros - 1);
    swap(f, 3, 4, 4, 4);
    // Stops about 1.65 s into a sweep of 3.3 s, so that the pause falls well between its start and
    // its end.
    f.seconds(sweep / 2);
    f.h().input.back();
    f.frames(2);
    ASSERT_TRUE(f.session().phase.paused());
    // The lock counts its holders, and the board is free only when the last one lets go. A plain
    // flag would be cleared by the resume while the sweep was still running.
    EXPECT_EQ(f.session().Editor.down.holders(), 2) << "the sweep and the pause dialog";

    f.world().firstOfType<PauseUI>()->resume();
    f.frames(1);
    EXPECT_TRUE(f.session().Editor.down) << "the sweep still holds the board";
    // Ending the pause goes back to Resolving, not to the running clock, because the sweep isn't
    // finished.
    EXPECT_EQ(f.session().phase.now(), Phase::Resolving) << "the clock stands until the sweep ends";
    f.tap(1, 1);
    EXPECT_FALSE(touch(f).JewelSelected) << "presses are ignored for the rest of the sweep";

    // The pause added nothing to the sweep's progress, so its second half is still due; 0.3 s more
    // allow for the last step.
    f.seconds(sweep / 2 + 0.3);
    EXPECT_FALSE(f.session().Editor.down);
    EXPECT_TRUE(f.session().phase.isRun());
}

// ---- Feedback ----

TEST(BoardScenario, ACascadeReachingAStepOfPraiseShowsItsWordOverTheBoard) {
    struct Case {
        int comboBefore;
        const char* word;  // empty: no word
    };
    // The three words are expected after 8, 17 and 26 earlier clears, nine apart, while a first
    // clear shows none.
    for (const Case c : {Case{0, ""}, Case{8, "Great!"}, Case{17, "Superb!"}, Case{26, "Stellar!"}}) {
        PlayFixture f("test-layers-lock");
        // Recording is switched on before the board is set up, so that the draw items of the last
        // frame can be read below.
        f.h().renderer.recording = true;
        ready(f, kTwoMoves);
        // A cascade's earlier clears, inside the combo's window.
        f.session().EffectTimer.Combo = c.comboBefore;
        f.session().EffectTimer.isResetCombo = false;
        swap(f, 2, 6, 2, 7);
        f.frames(30);
        std::string shown;
        for (const auto& item : f.h().renderer.last.items) {
            // A word of praise is told from other text by its closing exclamation mark. Fully
            // transparent items are skipped, as they can't be seen on the board.
            if (item.kind == platform::DrawItem::Kind::Text && item.color.a > 0 && item.text.ends_with("!"))
                shown = item.text;
        }
        EXPECT_EQ(shown, c.word) << "combo before " << c.comboBefore;
    }
}

}  // namespace
