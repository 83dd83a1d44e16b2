// What the play scene tells a player, seen and heard through the real scene: the goal card, the tiles
// left, the clock's seconds and warning, the star's goal, the first level's guided swap, and what the win
// and lose dialogs count.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/Editor.hpp"
#include "play/ClockFace.hpp"
#include "play/GoalCard.hpp"
#include "play/Menu.hpp"
#include "play/WinUI.hpp"
#include "play_fixture.hpp"
#include "progress/DataLoader.hpp"
#include "progress/PlayerPrefsSerializer.hpp"
#include "rules/swaps.hpp"
#include "scenes/play_scene.hpp"

using Brisella::Scripts::Editor;

using testing_support::PlayFixture;

namespace {

double now(PlayFixture& f) { return f.world().time().time; }

// The object must exist and carry a text label, as neither is checked here.
const std::string& textOf(PlayFixture& f, const char* name) {
    return f.world().find(name)->get<engine::TextLabel>()->text();
}

// A missing object counts as not shown, and so does one under an inactive parent. Tests that need
// an object to be absent rather than hidden compare find with nullptr.
bool shown(PlayFixture& f, const char* name) {
    const engine::GameObject* o = f.world().find(name);
    return o && o->activeInHierarchy();
}

// Checks the condition before each frame and stops after seconds * 60 frames, so 3 seconds allow
// 180. It gives up without a failure, so the caller has to check the condition where it matters.
void runUntil(PlayFixture& f, const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) f.frames(1);
}

// A settled board is not yet a live one, so this waits up to three more seconds for the phase to
// run.
void goLive(PlayFixture& f) {
    f.startAndSettle();
    runUntil(
        f, [&] { return f.session().phase.isRun(); }, 3);
}

// The press and the release each get a frame of their own, so the scene sees the button down
// before it is up. Only x and y of the position are used.
void pressAndRelease(PlayFixture& f, engine::Vec3 at) {
    f.h().pressAt({at.x, at.y});
    f.frames(1);
    f.h().input.release();
    f.frames(1);
}

// Follows the card from the first frame, where it is still hidden, past the moment it shows, to
// the live phase, where it must be gone again.
TEST(GoalCard, TellsTheGoalWhileTheBoardComesInAndIsGoneWhenPlayIsLive) {
    const struct {
        const char* map;
        int mode, level;
        const char* goal;  // none: no card
    } cases[] = {{"1-01", 1, 7, "Clear the tiles, then bring the star down"},
                 {"classic", 0, 1, "Fill the bar to reach the next level"},
                 {"classic", 0, 2, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " " + std::to_string(c.level));
        PlayFixture f(c.map, c.mode);
        // The level is set before the scene is loaded again, so the start-up runs with it. The two
        // classic cases differ only in this number, and only level 1 gets a card.
        f.session().MapLoader.MapPlayer->Level = c.level;
        f.world().loadSceneNow(scenes::kPlayScene);
        f.frames(1);
        EXPECT_FALSE(shown(f, "Card"));
        // The extra 0.1 s, six frames, puts the check clearly past the moment of showing.
        f.seconds(GoalCard::kShowAt + 0.1);
        if (!c.goal) {
            EXPECT_EQ(f.world().find("GoalCard"), nullptr) << "a classic level-up starts live";
            continue;
        }
        ASSERT_TRUE(shown(f, "Card"));
        EXPECT_EQ(textOf(f, "Goal"), c.goal);
        runUntil(
            f, [&] { return f.session().phase.isRun(); }, 6);
        // The wait ends on the first frame that runs, so the time is exact to about one frame of
        // 1/60 s, which the tolerance of 0.02 just covers.
        EXPECT_NEAR(now(f), 5.0, 0.02) << "the card changes no timing of the start-up";
        EXPECT_FALSE(shown(f, "Card")) << "gone before play is live";
    }
}

// The touch shortens the card's stay but not the start-up: play still goes live at 5 seconds.
TEST(GoalCard, TheFirstTouchPutsItAway) {
    PlayFixture f("1-01");
    f.seconds(1.0);
    ASSERT_TRUE(shown(f, "Card"));
    pressAndRelease(f, {0, 0, 0});
    // Allows the whole fade and three frames more.
    f.seconds(GoalCard::kFadeOut + 0.05);
    EXPECT_FALSE(shown(f, "Card"));
    runUntil(
        f, [&] { return f.session().phase.isRun(); }, 6);
    EXPECT_NEAR(now(f), 5.0, 0.02);
}

// Compares the counter with a count taken from the cells themselves, then drives it down by hand
// to see the label change from a number to the star.
TEST(TilesCounter, ShowsTheCellsNotYetBareAndTheStarOnceTheyAreAll) {
    PlayFixture f("1-01");
    goLive(f);
    int layered = 0;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            const Cell* c = f.cellAt(x, y);
            // A position without a cell gives null and is not a tile, so it must stay out of the
            // count.
            layered += c && !c->isEmpty ? 1 : 0;
        }
    }
    ASSERT_GT(layered, 1);
    EXPECT_EQ(f.session().MapLoader.CellNotEmpty, layered);
    EXPECT_EQ(textOf(f, "TilesLeft"), std::to_string(layered));
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            if (Cell* c = f.cellAt(x, y)) {
                // Writing the cell fields directly goes round the game's own clearing, so the
                // counter is set separately below.
                c->Type = 0;
                c->isEmpty = true;
            }
        }
    }
    // One is the last value shown as a number; at zero the text is empty and the picture is the
    // star.
    f.session().MapLoader.CellNotEmpty = 1;
    f.frames(1);
    EXPECT_EQ(textOf(f, "TilesLeft"), "1");
    f.session().MapLoader.CellNotEmpty = 0;
    f.frames(1);
    EXPECT_EQ(textOf(f, "TilesLeft"), "") << "no count beside the star";
    EXPECT_EQ(f.world().find("Tiles")->get<engine::SpriteRenderer>()->sprite().image,
              "Sprites/star_gold.svg");
}

// Part of a second counts as a whole one: 199.99 becomes 200 and reads 3:20, and 0.01 still reads
// 0:01. Time below zero reads 0:00, never a negative figure.
TEST(Clock, ShowsMinutesAndSecondsRoundedUp) {
    const struct {
        float left;
        const char* shown;
    } cases[] = {{200, "3:20"},   {199.99f, "3:20"}, {60, "1:00"}, {59.5f, "1:00"},
                 {9.01f, "0:10"}, {0.01f, "0:01"},   {0, "0:00"},  {-0.3f, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(ClockFace::text(c.left), c.shown) << c.left;
}

// Takes one clock through its ranges in turn: above twenty seconds, inside the warning, back out
// of it, and through the last ten down to the loss.
TEST(Clock, TurnsRedAndPulsesInItsLastTwentySecondsAndTicksEachOfTheLastTen) {
    PlayFixture f("1-01");
    goLive(f);
    EXPECT_EQ(textOf(f, "Seconds"), "3:20");
    const engine::GameObject& seconds = *f.world().find("Seconds");
    // Red is told from the normal colour by its low green part.
    auto red = [&] { return seconds.get<engine::TextLabel>()->color().g < 0.5f; };
    // One second on, 20.5 is left, which rounds up to 0:21 and is still outside the warning. The
    // next sixty frames bring it to 19.5, shown as 0:20, where the warning must be on.
    f.session().MapLoader.time = 21.5f;
    f.seconds(1.0);
    EXPECT_EQ(textOf(f, "Seconds"), "0:21");
    EXPECT_FALSE(red());
    EXPECT_FLOAT_EQ(seconds.localScale().x, 1) << "no pulse, so nothing is drawn again for it";
    // The scale swings while it pulses, so the peak is collected frame by frame; a single reading
    // could fall where the scale is near 1.
    float largest = 1;
    for (int i = 0; i < 60; ++i) {
        f.frames(1);
        largest = std::max(largest, seconds.localScale().x);
    }
    EXPECT_EQ(textOf(f, "Seconds"), "0:20");
    EXPECT_TRUE(red());
    EXPECT_GT(largest, 1.1f) << "it pulses";
    EXPECT_EQ(f.h().audio.count("tick"), 0) << "no tick before the last ten seconds";

    // A clock piece takes it back out of the warning.
    f.world().firstOfType<Menu>()->timeinc(4);
    f.seconds(0.5);
    EXPECT_FALSE(red());
    EXPECT_FLOAT_EQ(seconds.localScale().x, 1);

    // Starting above ten lets the clock cross into the last ten seconds by itself, so the tick for
    // 10 is counted too. The limit of 12 seconds leaves room for the 10.5 to run out.
    f.session().MapLoader.time = 10.5f;
    runUntil(
        f, [&] { return f.session().phase.IsLose(); }, 12);
    ASSERT_TRUE(f.session().phase.IsLose());
    EXPECT_EQ(f.h().audio.count("tick"), 10) << "one tick for each of 10, 9, ... 1";
    EXPECT_EQ(f.h().audio.count("fail"), 1);
    // The tick count is read again after two more seconds, as ticks that went on past the loss
    // would only show later.
    f.seconds(2);
    EXPECT_EQ(f.h().audio.count("tick"), 10) << "none once the clock has stopped";
}

// The star objective on a board whose columns 0 and 5 have no cells and column 6 only its lowest.
TEST(StarGuide, MarksTheStarAndTheLowestCellOfItsColumn) {
    PlayFixture f("test-star", 1, 4);
    f.startAndSettle();
    // One layered cell is left, so clearing the piece on it below finishes the tiles and brings
    // the star into play.
    f.bareAllBut(2, 4);
    f.frames(1);
    EXPECT_FALSE(shown(f, "StarArrow"));
    EXPECT_FALSE(shown(f, "StarTarget"));
    f.at(2, 4)->Destroying();
    // The star comes some frames after the last clear, so the test waits for its reference to be
    // set instead of for a fixed time.
    runUntil(
        f, [&] { return bool(f.session().MapLoader.starwin); }, 2);
    const Jewel* star = f.session().MapLoader.starwin.get();
    ASSERT_NE(star, nullptr);
    // One more frame lets the markers take up the new star before they are looked at.
    f.frames(1);
    ASSERT_TRUE(shown(f, "StarArrow"));
    ASSERT_TRUE(shown(f, "StarTarget"));
    // The column is read from the star itself, so the checks hold wherever it has come in.
    const int column = star->PosMap.x;
    const engine::Vec3 arrow = f.world().find("StarArrow")->localPosition();
    const engine::Vec3 target = f.world().find("StarTarget")->localPosition();
    EXPECT_FLOAT_EQ(arrow.x, star->gameObject().localPosition().x);
    EXPECT_GT(arrow.y, star->gameObject().localPosition().y) << "over the star";
    EXPECT_FLOAT_EQ(target.x, float(column));
    // The target belongs on the lowest existing cell, which need not be row 0 in a column with
    // holes, so the expected row is asked of the board.
    EXPECT_FLOAT_EQ(target.y, float(Editor::MinCell(f.session(), column)));
    f.world().firstOfType<Menu>()->Win();
    f.frames(1);
    EXPECT_FALSE(shown(f, "StarArrow")) << "the dialog takes over";
}

// Level 2 runs on the same map as level 1, so the level number alone decides whether there is a
// guide. On level 1 a failed swap must leave the guide standing and a real one must remove it.
TEST(FirstSwapGuide, OnlyTheFirstLevelPointsAtARealSwapUntilThePlayerMakesOne) {
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        PlayFixture f("1-01");
        f.session().MapLoader.MapPlayer->Level = level;
        f.world().loadSceneNow(scenes::kPlayScene);
        goLive(f);
        f.frames(1);
        if (level != 1) {
            EXPECT_EQ(f.world().find("GuideMarker"), nullptr);
            continue;
        }
        ASSERT_TRUE(shown(f, "GuideMarker"));
        EXPECT_TRUE(shown(f, "Hand"));
        const auto pair = f.hintPair();
        const engine::GameObject* marker = f.world().find("GuideMarker");
        int onPair = 0;
        for (int i = 0; i < marker->childCount(); ++i) {
            if (marker->child(i)->name() != "Ring") continue;
            const engine::Vec3 at = marker->child(i)->localPosition();
            // A ring adds one when it sits exactly on either cell of the pair; other children of
            // the marker were skipped by name.
            for (const auto& p : pair) onPair += at.x == p.x && at.y == p.y ? 1 : 0;
        }
        EXPECT_EQ(onPair, 2) << "the rings sit on the swap the move finder gives";

        // A swap that makes no run is undone and is not yet the first swap.
        int bx = 0, by = 0;
        // Looks row by row for two neighbours whose swap bounces. The x stops one short of the
        // last column because the partner is at bx + 1.
        while (rules::judgeSwap(f.board(), rules::pos(bx, by), rules::pos(bx + 1, by)) !=
               rules::SwapVerdict::Bounces) {
            if (++bx == rules::kColumns - 1) bx = 0, ++by;
        }
        f.tap(bx, by);
        f.tap(bx + 1, by);
        // Gives the swap time to run and be undone before the counter is read.
        f.seconds(0.5);
        EXPECT_EQ(f.session().Touch.swaps, 0);
        EXPECT_TRUE(shown(f, "GuideMarker"));

        f.playHint();
        f.frames(2);
        EXPECT_GE(f.session().Touch.swaps, 1);
        EXPECT_FALSE(shown(f, "GuideMarker")) << "gone after the first swap";
        // Hidden is not enough here: the guide object itself must be gone from the scene.
        EXPECT_EQ(f.world().find("SwapGuide"), nullptr) << "and for good";
    }
}

// The level score of 55000 counts up first, then the bonus of 6000, and the total follows both to
// 61000. Only then do the stars arrive, one by one.
TEST(WinDialog, CountsTheLevelScoreThenTheBonusIntoTheTotalThatIsStored) {
    PlayFixture f("1-01");
    DataLoader::bootstrap(f.world());
    // The session plays the first stored record, which is why the saved score is looked up at
    // index 0 at the end.
    f.session().MapLoader.MapPlayer = DataLoader::DataPlayer(f.world())[0];
    f.world().loadSceneNow(scenes::kPlayScene);
    f.startAndSettle();
    f.session().MapLoader.score = 55000;
    f.session().MapLoader.time = 12.7f;
    f.world().firstOfType<Menu>()->Win();
    f.frames(1);
    const engine::GameObject* dialog = f.world().find("WinUI");
    const WinUI& win = *dialog->get<WinUI>();
    // Index 0 is the total, 1 the best score, 2 the bonus and 3 the level's own score.
    const auto shownNow = [&](int i) { return win.text[std::size_t(i)]->text(); };
    EXPECT_EQ(win.score, 61000) << "known from the start";
    EXPECT_LT(std::stoll(shownNow(0)), 55000) << "the total starts from nothing";
    // With the frame already run, this ends just after the first count, when the bonus has barely
    // begun.
    f.seconds(WinUI::kCountSeconds);
    EXPECT_EQ(shownNow(3), "55000") << "the level's score first";
    EXPECT_LT(std::stoll(shownNow(2)), 6000) << "then the bonus";
    EXPECT_EQ(std::stoll(shownNow(0)), 55000 + std::stoll(shownNow(2))) << "into the total";
    // Three children are there before any star is earned. Each star adds one, so 3 + 1 and 3 + 2
    // stand for one and two stars.
    const engine::GameObject* stars = dialog->findChild("Stars");
    EXPECT_EQ(stars->childCount(), 3) << "no star before the count ends";
    f.seconds(WinUI::kCountSeconds);
    EXPECT_EQ(shownNow(2), "6000");
    EXPECT_EQ(shownNow(0), "61000");
    EXPECT_EQ(shownNow(1), "61000") << "a new best";
    EXPECT_EQ(stars->childCount(), 3 + 1);
    EXPECT_EQ(f.h().audio.count("star"), 1);
    f.seconds(WinUI::kStarSeconds);
    EXPECT_EQ(stars->childCount(), 3 + 2) << "the stars come one at a time";
    EXPECT_EQ(f.h().audio.count("star"), 2);
    // Waits longer than the two stars need, so that a wrong third one would have time to appear.
    f.seconds(1);
    EXPECT_EQ(stars->childCount(), 3 + 2) << "61000 earns two";

    // The text is copied before the press on next, so it stays what the player saw whatever the
    // press does to the dialog.
    const std::string counted = shownNow(0);
    pressAndRelease(f, f.world().find("next")->worldPosition());
    const auto stored = PlayerPrefsSerializer(f.world().preferences()).LoadPref();
    ASSERT_TRUE(stored.maps);
    EXPECT_EQ(std::to_string((*stored.maps)[0].HightScore), counted) << "what was counted is what is kept";
}

// The line depends on mode and counter together: 17 tiles left name the tiles, 0 left in the same
// mode means the star was missing, and the classic board shows neither line although its counter
// is also 0.
TEST(LoseDialog, SaysHowManyTilesWereLeftOrThatTheStarWasNotDown) {
    const struct {
        const char* map;
        int mode, tilesLeft;
        bool tilesLine, starLine;
    } cases[] = {{"1-01", 1, 17, true, false}, {"1-01", 1, 0, false, true}, {"classic", 0, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " " + std::to_string(c.tilesLeft));
        PlayFixture f(c.map, c.mode);
        f.startAndSettle();
        f.session().MapLoader.CellNotEmpty = c.tilesLeft;
        // The dialog is switched on directly, without playing to a loss, so the counter has to be
        // set before it opens.
        f.world().firstOfType<Menu>()->LoseUI->setActive(true);
        f.frames(1);
        EXPECT_EQ(shown(f, "TilesLine"), c.tilesLine);
        EXPECT_EQ(shown(f, "StarLine"), c.starLine);
        if (c.tilesLine) {
            const engine::GameObject* line = f.world().find("TilesLine");
            EXPECT_EQ(line->findChild("Title")->get<engine::TextLabel>()->text(), "TILES LEFT");
            EXPECT_EQ(line->findChild("Value")->get<engine::TextLabel>()->text(),
                      std::to_string(c.tilesLeft));
        }
    }
}

}  // namespace
