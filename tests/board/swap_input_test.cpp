// Scenario tests of the swap input on the real play scene: bumps, selection, the board lock, pause.
#include <gtest/gtest.h>

#include <utility>

#include "scenario_support.hpp"

using namespace board_scenarios;

namespace {

// Sends taps, slides and key presses through the scene's input and checks what becomes of the
// selection, the grid, the jewel states and the game phase. A swap is two taps: the first selects
// a jewel, the second names its partner, and the attempt is followed by a short time in which
// input is ignored. Cases that share one scene therefore let that time pass, or drop their
// selection, before the next case begins. Boards come from calmBoard() when a swap should be
// refused and from kSlide or rows of their own when it should stand.
TEST(BoardScenario, ARefusedSwapBumpsBothTowardsEachOtherAndLeavesTheGrid) {
    PlayFixture f("1-01");
    ready(f, calmBoard());
    const std::string before = f.boardText();
    // The states name a direction: 13 is right, 12 left, 10 up and 11 down. With the partner on
    // the right at (4,4), the selected jewel bumps right (13) and the partner left (12).
    const struct {
        int x, y, selected, partner;
    } cases[] = {{4, 4, 13, 12}, {2, 4, 12, 13}, {3, 5, 10, 11}, {3, 3, 11, 10}};
    int bounces = 0;
    for (const auto& c : cases) {
        engine::Ref<Jewel> a = f.at(3, 4), b = f.at(c.x, c.y);
        swap(f, 3, 4, c.x, c.y);
        EXPECT_EQ(stateOf(a.get()), c.selected) << c.x << "," << c.y;
        EXPECT_EQ(stateOf(b.get()), c.partner) << c.x << "," << c.y;
        // One sound per attempt, although two jewels bump.
        EXPECT_EQ(f.h().audio.count("unswap"), ++bounces);
        EXPECT_EQ(f.boardText(), before);
        // Longer than the 0.2 s in which input is ignored, so the next case's first tap counts,
        // and long enough for both bumps to end.
        f.seconds(0.25);
        EXPECT_EQ(stateOf(a.get()), 100);
        EXPECT_EQ(stateOf(b.get()), 100);
        EXPECT_FALSE(touch(f).JewelSelected);
    }
}

TEST(BoardScenario, InputIsIgnoredFor0_2sAfterASwapAttempt) {
    PlayFixture f("1-01");
    ready(f, calmBoard());
    swap(f, 3, 4, 4, 4);
    f.tap(2, 4);
    EXPECT_FALSE(touch(f).JewelSelected) << "within the cool-down";
    f.seconds(0.2);
    f.tap(2, 4);
    EXPECT_EQ(touch(f).JewelSelected.get(), f.at(2, 4));
}

TEST(BoardScenario, SelectionIsDroppedByADistantPartnerAndKeptByItselfOrAnEmptySpot) {
    PlayFixture f("1-01");
    ready(f, kSlide);
    const std::string before = f.boardText();
    // kept tells whether the selection at (3,4) survives the second tap.
    const struct {
        const char* what;
        int x, y;
        bool kept;
    } cases[] = {
        {"a jewel two cells away", 5, 4, false},
        {"a diagonal neighbour", 4, 5, false},
        {"the selected jewel itself", 3, 4, true},
        {"an empty cell", 0, 8, true},
    };
    for (const auto& c : cases) {
        f.tap(3, 4);
        ASSERT_EQ(touch(f).JewelSelected.get(), f.at(3, 4)) << c.what;
        ASSERT_TRUE(framed(f, 3, 4));
        f.tap(c.x, c.y);
        // The selection and its frame are checked apart, since the frame is an object under the
        // cell and could outlive the selection.
        EXPECT_EQ(touch(f).JewelSelected.get(), c.kept ? f.at(3, 4) : nullptr) << c.what;
        EXPECT_EQ(framed(f, 3, 4), c.kept) << c.what;
        EXPECT_EQ(f.boardText(), before) << c.what;
        if (c.kept) {
            // (6,0) is far from (3,4), so this tap drops the kept selection and the next case
            // starts with none.
            f.tap(6, 0);
        } else {
            EXPECT_FALSE(framed(f, c.x, c.y)) << c.what << ": a further tap is needed";
            // The tap that dropped the selection did not select its own target. A second tap there
            // does, and the far one at (0,0) clears it again for the next case.
            f.tap(c.x, c.y);
            EXPECT_EQ(touch(f).JewelSelected.get(), f.at(c.x, c.y)) << c.what;
            f.tap(0, 0);
        }
        ASSERT_FALSE(touch(f).JewelSelected) << c.what;
    }
}

TEST(BoardScenario, PressAndSlideSwapsInTheFirstFrameOverTheNeighbour) {
    PlayFixture f("1-01");
    ready(f, kSlide);
    engine::Ref<Jewel> a = f.at(3, 4);
    // Both positions are read before the press, since the swap moves the jewels.
    const engine::Vec3 from = a->gameObject().worldPosition();
    const engine::Vec3 to = f.at(4, 4)->gameObject().worldPosition();
    f.h().pressAt({from.x, from.y});
    // Two frames without movement show that holding the pointer on the selected jewel does not
    // start a swap.
    f.frames(2);
    EXPECT_EQ(f.at(3, 4), a.get()) << "held on the selected jewel";
    // The pointer stays pressed while it moves; no second press is sent.
    f.h().moveTo({to.x, to.y});
    f.frames(1);
    EXPECT_EQ(f.at(4, 4), a.get()) << "swapped in the frame the pointer came over the neighbour";
    f.h().input.release();
    f.frames(1);
}

TEST(BoardScenario, TheBoardLockIgnoresPressesAndKeepsAnEarlierSelection) {
    PlayFixture f("1-01");
    ready(f, kSlide);
    engine::Ref<Jewel> a = f.at(3, 4);
    BoardLock::Hold hold = f.session().Editor.down.hold();
    f.tap(3, 4);
    EXPECT_FALSE(touch(f).JewelSelected);
    hold.release();
    f.tap(3, 4);
    ASSERT_EQ(touch(f).JewelSelected.get(), a.get());
    // The second hold is taken after the selection exists, to show that locking stops the swap but
    // does not clear what was selected.
    hold = f.session().Editor.down.hold();
    // The tap leaves the pointer over (4,4). After the release no further press follows, so the
    // swap comes from the pointer's place alone.
    f.tap(4, 4);
    f.frames(2);
    EXPECT_EQ(f.at(3, 4), a.get()) << "no swap while locked";
    EXPECT_EQ(touch(f).JewelSelected.get(), a.get());
    hold.release();
    f.frames(1);
    EXPECT_EQ(f.at(4, 4), a.get()) << "the partner search resumes with the pointer over the neighbour";
}

TEST(BoardScenario, PauseOpensOnceFromTheButtonAtOnceFromTheBackKeyAndNotAfterTheLevelEnds) {
    enum class Ended { No, Won, Lost };
    const struct {
        bool backKey;
        Ended ended;
    } cases[] = {{false, Ended::No}, {true, Ended::No},    {false, Ended::Won},
                 {true, Ended::Won}, {false, Ended::Lost}, {true, Ended::Lost}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.backKey ? "back key" : "pause button") + (c.ended == Ended::Won ? ", won"
                                                                             : c.ended == Ended::Lost
                                                                                 ? ", lost"
                                                                                 : ""));
        PlayFixture f("1-01");
        ready(f, kSlide);
        // The phase is set directly, which ends the level without playing it out.
        if (c.ended == Ended::Won) f.session().phase.win();
        if (c.ended == Ended::Lost) f.session().phase.lose();
        const bool opens = c.ended == Ended::No;
        const engine::Vec3 button = f.world().find("pause")->worldPosition();
        // The release comes after the frame, so the scene sees the button held down for one whole
        // frame.
        auto press = [&] {
            if (c.backKey) {
                f.h().input.back();
            } else {
                f.h().pressAt({button.x, button.y});
            }
            f.frames(1);
            f.h().input.release();
        };
        press();
        // One frame after the press the back key has already opened the panel, while the button is
        // still showing its animation.
        EXPECT_EQ(touch(f).PauseUI->activeSelf(), opens && c.backKey)
            << "the back key needs no button animation";
        f.frames(1);
        // Gives the button's animation time to finish; by now both ways must have led to the same
        // state.
        f.seconds(0.15);
        EXPECT_EQ(touch(f).PauseUI->activeSelf(), opens);
        EXPECT_EQ(f.world().time().timeScale, opens ? 0.0f : 1.0f);
        EXPECT_EQ(f.session().phase.isPause(), opens);
        EXPECT_EQ(f.h().audio.count("click"), opens && !c.backKey ? 1 : 0);
        // The repeat is for the button alone: a second back press would close the panel again.
        if (!c.backKey) {
            press();
            f.seconds(0.2);
            EXPECT_EQ(f.h().audio.count("click"), opens ? 1 : 0) << "a second press does nothing";
        }
        if (opens) {
            // On kSlide this swap would make 5 5 5 up column 4, so an unlocked board would show a
            // change.
            swap(f, 3, 4, 4, 4);
            EXPECT_FALSE(touch(f).JewelSelected) << "the open panel locks the board";
            EXPECT_EQ(text(f.at(3, 4)->PosMap), "(3,4)");
        }
    }
}

TEST(BoardScenario, TheStarPieceWinsOnReachingTheLowestCellOfItsColumn) {
    // In the first case the 3 pushed up to (3,1) makes 3 3 3 at x = 1..3, so the swap stands. In
    // the second the 5 from (4,2) completes 5 5 5 at y = 0..2 of column 3, and the star drops from
    // row 3 to row 0.
    const struct {
        const char* what;
        BoardRows rows;
        int x1, y1, x2, y2;
    } cases[] = {
        {"swapped down onto it",
         {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
          "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 3 99 0 1 2", "0 1 2 3 4 5 0"},
         3,
         1,
         3,
         0},
        {"falling onto it when the cells below clear",
         {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
          "0 1 2 99 4 5 0", "4 5 0 1 5 3 4", "2 3 4 5 0 1 2", "0 1 2 5 4 5 0"},
         4,
         2,
         3,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayFixture f("1-01");
        ready(f, c.rows);
        engine::Ref<Jewel> star;
        // Both boards hold the star in column 3, so searching that column upwards is enough.
        for (int y = 0; y < rules::kRows && !star; ++y) star = f.at(3, y)->type == 99 ? f.at(3, y) : nullptr;
        star->PowerUp = 99;
        swap(f, c.x1, c.y1, c.x2, c.y2);
        // The swap alone does not win; the star has to arrive in the bottom cell first.
        EXPECT_FALSE(f.session().phase.IsWin());
        for (int i = 0; i < 120 && !f.session().phase.IsWin(); ++i) f.frames(1);
        EXPECT_TRUE(f.session().phase.IsWin());
        EXPECT_EQ(f.at(3, 0), star.get());
        // The win must not come while the star is still above its cell.
        EXPECT_FLOAT_EQ(star->gameObject().localPosition().y, 0);
        EXPECT_TRUE(f.world().firstOfType<Menu>()->WinUI->activeSelf());
    }
}

TEST(SwapInput, OnlyOrthogonalNeighboursArePartners) {
    PlayFixture f("1-01");
    ready(f, calmBoard());
    // Measured from (3,4): four direct neighbours, then two diagonals, two cells at distance 2 and
    // the jewel itself.
    const struct {
        int x, y;
        bool expected;
    } cases[] = {{4, 4, true},  {2, 4, true},  {3, 5, true},  {3, 3, true}, {4, 5, false},
                 {2, 3, false}, {5, 4, false}, {3, 6, false}, {3, 4, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Touch::DistanceCheck(f.at(3, 4), f.at(c.x, c.y)), c.expected) << c.x << "," << c.y;
    }
    // A missing jewel on either side is no partner and must not crash the check.
    EXPECT_FALSE(Touch::DistanceCheck(f.at(3, 4), nullptr));
    EXPECT_FALSE(Touch::DistanceCheck(nullptr, f.at(3, 4)));
}

TEST(SwapInput, OneBackPressOpensThePanelAndTheNextClosesIt) {
    PlayFixture f("1-01");
    ready(f, kSlide);
    for (const bool open : {true, false, true, false}) {
        f.h().input.back();
        f.frames(1);
        EXPECT_EQ(touch(f).PauseUI->activeSelf(), open);
        EXPECT_EQ(f.session().phase.isPause(), open);
        EXPECT_EQ(f.world().time().timeScale, open ? 0.0f : 1.0f);
        // A frame without the key separates two presses, so the next back() counts as a new one.
        f.frames(1);
    }
}

TEST(SwapInput, ResumeActsOnTheReleaseAndItsPressNeverReachesTheBoard) {
    PlayFixture f("1-01");
    ready(f, kSlide);
    f.h().input.back();
    f.frames(2);
    ASSERT_TRUE(touch(f).PauseUI->activeSelf());
    const engine::Vec3 resume = f.world().find("resume")->worldPosition();
    f.h().pressAt({resume.x, resume.y});
    f.frames(1);
    EXPECT_TRUE(touch(f).PauseUI->activeSelf()) << "a press alone does not close the panel";
    f.h().input.release();
    f.frames(1);
    EXPECT_FALSE(touch(f).PauseUI->activeSelf());
    EXPECT_FALSE(touch(f).JewelSelected) << "the jewel under the button stays unselected";
    // Half a minute is not needed: thirty frames are enough to reveal a selection made late by the
    // same press.
    f.frames(30);
    EXPECT_FALSE(touch(f).JewelSelected);
    // Searches the whole board, because a frame could be left on a cell without a selection to go
    // with it.
    for (int x = 0; x < rules::kColumns; ++x)
        for (int y = 0; y < rules::kRows; ++y) EXPECT_FALSE(framed(f, x, y)) << x << "," << y;
}

TEST(SwapInput, ASwapOntoAnIceCellLeavesTheIceToBreakWithItsSound) {
    PlayFixture f("test-overlays");
    // Ice at (3,0): the 1 at (3,1) moves down into it and makes 1 1 1 along the bottom row.
    PieceTypes pieces = calmBoard();
    // PieceTypes is indexed [x][y]. The bottom row becomes 0 1 2 3 1 1 0, one 1 short of a run
    // until the swap brings it to x = 3.
    for (auto [x, y] : {std::pair{3, 1}, {4, 0}, {5, 0}}) pieces[std::size_t(x)][std::size_t(y)] = 1;
    ready(f, pieces);
    ASSERT_EQ(f.code(3, 0), 15);
    swap(f, 3, 1, 3, 0);
    // Stops as soon as the run starts to clear, so the next check sees the ice before it breaks.
    for (int i = 0; i < 60 && !(f.at(4, 0) == nullptr); ++i) f.frames(1);
    ASSERT_EQ(f.at(4, 0), nullptr) << "the run has begun to clear";
    EXPECT_NE(f.cellAt(3, 0)->gameObject().findChild("Ice(Clone)"), nullptr);
    f.seconds(1);
    // The code drops from 15 to 1 when the ice goes; the cell itself stays in play.
    EXPECT_EQ(f.code(3, 0), 1) << "the clear beside it broke the ice";
    EXPECT_EQ(f.h().audio.count("icecash"), 1);
    EXPECT_EQ(f.h().audio.count("lockcash"), 0);
}

TEST(SwapInput, TheSelectionFrameGoesWithTheSelectionAfterThePieceFell) {
    PlayFixture f("1-01");
    ready(f, calmBoard());
    f.tap(3, 5);
    ASSERT_TRUE(framed(f, 3, 5));
    f.h().moveTo({0, -6});  // the pointer leaves the board, so the piece falling in is not slid onto
    engine::Ref<Jewel> selected = f.at(3, 5);
    // Empties the cell below the selected jewel, which then falls one row while still selected.
    f.at(3, 4)->Destroying();
    for (int i = 0; i < 120 && f.at(3, 4) != selected.get(); ++i) f.frames(1);
    ASSERT_EQ(f.at(3, 4), selected.get()) << "the selected piece fell into the gap";
    f.seconds(0.5);
    f.tap(6, 8);
    EXPECT_FALSE(touch(f).JewelSelected);
    // The frame hangs under a cell, not under the jewel. The jewel was selected at (3,5) and now
    // rests at (3,4), so old and new cell both need checking.
    for (int x = 0; x < rules::kColumns; ++x)
        for (int y = 0; y < rules::kRows; ++y) EXPECT_FALSE(framed(f, x, y)) << x << "," << y;
}

TEST(SwapInput, TwoLayerFadesInQuickSuccessionLeaveTheCellAtItsRestScale) {
    PlayFixture f("1-01");
    ready(f, calmBoard());
    Cell* cell = f.cellAt(2, 2);
    // Copied before the first fade, so the final comparison uses the untouched scale.
    const engine::Vec3 rest = cell->restScale;
    cell->Type = 3;
    cell->playAnimation();
    f.seconds(0.15);
    EXPECT_GT(cell->gameObject().localScale().x, rest.x) << "swollen halfway through the first fade";
    // Restarted while the cell is enlarged. A fade that took the current scale as its rest scale
    // would leave the cell too big for good.
    cell->playAnimation();
    f.seconds(1);
    EXPECT_EQ(cell->gameObject().localScale(), rest);
}

}  // namespace
