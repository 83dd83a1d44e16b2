// Scenario tests of hints, the no-move case, locks, holes and the first fill on the real play scene.
#include <gtest/gtest.h>

#include <utility>

#include "scenario_support.hpp"

using namespace board_scenarios;

namespace {

// Runs whole play scenes on the scene's own clock and compares the grid, the jewel states and the
// session flags at chosen moments. A scenario builds its own PlayFixture, usually lays a known
// board with ready(), then advances by frames or seconds until an event shows up and checks how
// long it took. Pieces are remembered by Ref before a swap, because the cell they are looked up by
// changes as they fall. Swaps go through taps, so the scene's input, clearing and gravity all take
// part in the result.
double now(PlayFixture& f) { return f.world().time().time; }

TEST(BoardScenario, AHintShows3sAfterTheLastFallAndASelectionWithdrawsIt) {
    PlayFixture f("1-01");
    ready(f, kTwoMoves);
    // The first pair in column order: the 2 at (2,6) moves up into (2,7).
    engine::Ref<Jewel> a = f.at(2, 7), b = f.at(2, 6);
    while (stateOf(a.get()) != 101 && now(f) < 12) f.frames(1);
    // The 3 s count from the later of two moments. Counted from the last fall the hint would come
    // at 3.4 + 3 = 6.4 s, but the level is not live before 5 s, so 8 s is expected.
    EXPECT_NEAR(now(f), 5.0 + 3.0, 0.1) << "the level goes live at 5 s; falls ended at 3.4 s";
    EXPECT_EQ(stateOf(b.get()), 101);
    EXPECT_EQ(touch(f).SupportObj[0].get(), a.get());
    EXPECT_EQ(touch(f).SupportObj[1].get(), b.get());
    const engine::GameObject* marker = f.world().find("HintMarker");
    ASSERT_TRUE(marker->activeInHierarchy()) << "rings and an arrow over the pair";
    std::vector<engine::Vec3> rings;
    // The marker also holds an arrow, so its children are filtered by name.
    for (int i = 0; i < marker->childCount(); ++i) {
        if (marker->child(i)->name() == "Ring") rings.push_back(marker->child(i)->localPosition());
    }
    ASSERT_EQ(rings.size(), 2u);
    // Rings come in the opposite order to SupportObj: the first lies on the lower piece b, the
    // second on a. Depth is left out of the comparison.
    for (const auto& [ring, piece] : {std::pair{rings[0], b.get()}, std::pair{rings[1], a.get()}}) {
        EXPECT_FLOAT_EQ(ring.x, piece->gameObject().localPosition().x);
        EXPECT_FLOAT_EQ(ring.y, piece->gameObject().localPosition().y);
    }

    // The tapped jewel is not part of the hinted pair; selecting a different one must still return
    // both to rest state 100.
    f.tap(0, 0);
    EXPECT_EQ(stateOf(a.get()), 100);
    EXPECT_EQ(stateOf(b.get()), 100);
    EXPECT_FALSE(marker->activeInHierarchy()) << "a selection takes the rings off";
    f.tap(6, 8);
    ASSERT_FALSE(touch(f).JewelSelected) << "a far tap drops the selection";
    // The clock is already past 8 s here, so both the expected time and the loop's limit are
    // measured from this moment.
    const double dropped = now(f);
    while (stateOf(a.get()) != 101 && now(f) < dropped + 5) f.frames(1);
    EXPECT_NEAR(now(f), dropped + 3.0, 0.1) << "the wait starts again when the selection ends";
}

TEST(BoardScenario, WithoutAMoveTheMapModeRebuildsTheBoardBehindABanner) {
    PlayFixture f("1-01");
    ready(f, calmBoard());
    const std::string before = f.boardText();
    while (!f.session().Editor.down && now(f) < 12) f.frames(1);
    ASSERT_TRUE(f.session().Editor.down);
    const double found = now(f);
    EXPECT_NEAR(found, 5.0 + 1.5, 0.1) << "the search runs 1.5 s after the last fall, once live";
    EXPECT_FALSE(f.session().phase.isRun());
    EXPECT_NE(f.world().find("nomove(Clone)"), nullptr);
    // Steps of 2.4 s and then 0.2 s put the two checks at 2.4 s and 2.6 s, on either side of the
    // 2.5 s at which the rebuild is due.
    f.seconds(2.4);
    EXPECT_EQ(f.boardText(), before);
    EXPECT_TRUE(f.session().Editor.down);
    f.seconds(0.2);
    EXPECT_NE(f.boardText(), before) << "rebuilt 2.5 s after the banner";
    EXPECT_EQ(f.world().find("nomove(Clone)"), nullptr);
    // An x of -1 means that no pair was found, so the rebuilt board must offer a move.
    EXPECT_NE(f.hintPair()[0].x, -1);
    // The new board is there but play stays stopped for a while; it must be running again, with
    // the lock gone, one second later.
    EXPECT_FALSE(f.session().phase.isRun());
    f.seconds(1.0);
    EXPECT_TRUE(f.session().phase.isRun());
    EXPECT_FALSE(f.session().Editor.down);
    EXPECT_EQ(f.h().audio.count("fail"), 0);
}

TEST(BoardScenario, WithoutAMoveTheClassicModeSaysSoThenIsLostOnce) {
    PlayFixture f("classic", 0);
    ready(f, calmBoard());
    const std::string board = f.boardText();
    while (f.session().phase.isRun() || now(f) < 5.5) f.frames(1);
    // The loop also runs on until 5.5 s, past the moment the level goes live, so a phase that is
    // not yet running cannot end it early.
    EXPECT_NEAR(now(f), 5.0 + 1.5, 0.1) << "play ends when the search finds nothing";
    EXPECT_TRUE(f.session().Editor.down);
    EXPECT_NE(f.world().find("nomove(Clone)"), nullptr) << "the player is told why";
    EXPECT_FALSE(f.session().phase.IsLose());
    EXPECT_FALSE(touch(f).LoseUI->activeSelf());
    const double ended = now(f);
    while (!f.session().phase.IsLose() && now(f) < 12) f.frames(1);
    ASSERT_TRUE(f.session().phase.IsLose());
    EXPECT_NEAR(now(f) - ended, Touch::kNoMoveMoment, 0.05);
    EXPECT_TRUE(touch(f).LoseUI->activeSelf());
    EXPECT_FALSE(touch(f).PlayingUI->activeSelf());
    // Two seconds more give a repeated loss the time to show up as a second "fail" sound or a
    // changed board.
    f.seconds(2);
    EXPECT_EQ(f.world().find("nomove(Clone)"), nullptr);
    EXPECT_EQ(f.h().audio.count("fail"), 1);
    EXPECT_EQ(f.boardText(), board) << "no rebuild in classic mode";
    EXPECT_TRUE(f.session().Editor.down) << "the lose dialog locks the board";
}

// ---- Locks, holes and the first fill ----

TEST(BoardScenario, ALockHoldsItsPieceAndCutsItsColumnFromTheRefill) {
    PlayFixture f("test-layers-lock");
    f.seconds(3.4);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(f.at(3, y), nullptr) << "the first fill stops at the lock, row " << y;
    for (int y = 5; y < 9; ++y) EXPECT_NE(f.at(3, y), nullptr) << y;

    // The 1 at (4,3) moves left onto the 1s at (3,1) and (3,2), so rows 1 to 3 of column 3 clear.
    // That leaves a gap below the lock at (3,5).
    f.placeBoard({"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
                  "0 1 2 3 1 5 0", "4 5 0 1 2 3 4", "2 3 4 1 0 1 2", "0 1 2 3 4 5 0"});
    ASSERT_FALSE(anyRun(f));
    // Index 0 is the loose piece below the lock; indices 1 to 4 are the locked piece and those
    // above it, in rows 5 to 8.
    auto column = piecesAt(f, {{3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}});
    swap(f, 4, 3, 3, 3);
    ASSERT_EQ(f.at(3, 2), nullptr);
    settle(f);
    EXPECT_EQ(f.at(3, 1), column[0].get()) << "the piece below the lock falls";
    for (int y = 2; y <= 4; ++y) EXPECT_EQ(f.at(3, y), nullptr) << "no refill below the lock, row " << y;
    for (int i = 1; i < 5; ++i) EXPECT_EQ(f.at(3, 4 + i), column[std::size_t(i)].get()) << "row " << 4 + i;
    // Row 4 lies between the cleared cells and the lock, so the clear does not touch it and the
    // cell keeps its code.
    EXPECT_EQ(f.code(3, 5), 24);
}

TEST(BoardScenario, APieceLandingInALockCellDoesNotCheckForRuns) {
    PlayFixture f("test-layers-lock");
    // Row 5 reads 1 1 1 across the lock at (3,5).
    ready(f, {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 1 1 1 3 4", "2 3 4 5 0 1 2",
              "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"});
    Jewel* locked = f.at(3, 5);
    // Lifted half a cell and marked as moving with row 5 as its target, the piece lands in its own
    // cell again; baseY returns to -1 on landing.
    locked->gameObject().setLocalPosition({3, 5.5f, -1});
    locked->baseY = 5;
    locked->isMove = true;
    f.frames(10);
    ASSERT_EQ(locked->baseY, -1) << "landed";
    // The neighbours complete 1 1 1 with the locked piece, so they would be gone if the landing
    // had cleared a run.
    EXPECT_NE(f.at(2, 5), nullptr);
    EXPECT_NE(f.at(4, 5), nullptr);
    EXPECT_TRUE(locked->listX.empty()) << "no match check ran";
}

TEST(BoardScenario, PiecesFallThroughHoles) {
    PlayFixture f("1-02");
    ready(f, {". 5 0 1 2 3 .", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 . 2 3 4", "2 3 4 . 0 1 2",
              "0 1 2 3 1 5 0", "4 5 0 1 2 3 4", "2 3 4 1 0 1 2", ". 1 2 3 4 5 ."});
    auto above = piecesAt(f, {{3, 6}, {3, 7}, {3, 8}});
    swap(f, 4, 3, 3, 3);
    framesUntilRefilled(f, 3, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.at(3, 1 + i), above[std::size_t(i)].get()) << "through the holes into row " << 1 + i;
        ASSERT_NE(f.at(3, 6 + i), nullptr);
        // Row 6 is five rows above row 1, so the refill for row 6 + i starts five rows above its
        // own cell, at 11 + i. The grid already names the new piece while its object has yet to
        // fall.
        EXPECT_FLOAT_EQ(f.at(3, 6 + i)->gameObject().localPosition().y, float(11 + i));
    }
    EXPECT_EQ(f.at(3, 4), nullptr);
    EXPECT_EQ(f.at(3, 5), nullptr);
    settle(f);
    EXPECT_FLOAT_EQ(above[0]->gameObject().localPosition().y, 1);
    EXPECT_EQ(f.at(3, 4), nullptr);
    EXPECT_EQ(f.at(3, 5), nullptr);
}

TEST(BoardScenario, TheFirstFillReshufflesUntilAMoveExists) {
    // Four cells in a row: about one random fill in twenty has a move.
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        // With about one fill in twenty having a move, six seeds in a row would pass without a
        // reshuffle about once in 64 million.
        PlayFixture f("test-four-cells", 1, seed);
        f.seconds(3.4);
        ASSERT_EQ(f.pieceCount(), 4) << seed;
        EXPECT_NE(f.hintPair()[0].x, -1) << seed;
    }
}

TEST(BoardScenario, ASuggestedSwapStandsAndItsCascadeSettlesWithoutARun) {
    for (std::uint64_t seed : {3, 11, 29}) {
        PlayFixture f("1-01", 1, seed);
        f.startAndSettle();
        const auto move = f.hintPair();
        ASSERT_NE(move[0].x, -1) << seed;
        const int ax = move[0].x, ay = move[0].y, bx = move[1].x,
                  by = move[1].y;
        EXPECT_EQ(rules::judgeSwap(f.board(), move[0], move[1]), rules::SwapVerdict::Stands) << seed;
        const auto score = f.session().MapLoader.score;
        swap(f, ax, ay, bx, by);
        settle(f);
        EXPECT_GT(f.session().MapLoader.score, score) << seed;
        // 9 rows of 7 make 63, so the cascade has left no cell empty.
        EXPECT_EQ(f.pieceCount(), 63) << seed;
        EXPECT_FALSE(anyRun(f)) << seed;
    }
}

}  // namespace
