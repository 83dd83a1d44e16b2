// A level played on the real play scene: its start-up and labels, the clock, the classic bar and
// level-up, the star objective, and the win and lose dialogs with what they store.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>

#include "board/Process.hpp"
#include "play/MapLoader.hpp"
#include "play/Menu.hpp"
#include "play/Touch.hpp"
#include "play/WinUI.hpp"
#include "play_fixture.hpp"
#include "progress/ClassicRecord.hpp"
#include "progress/DataLoader.hpp"
#include "progress/PlayerPrefsSerializer.hpp"
#include "scenes/play_scene.hpp"

using testing_support::PlayFixture;

namespace {

// Plays levels on the real play scene and checks them as time passes: PlayFixture supplies the
// scene, and each test moves it on by frames or seconds and reads the session, the objects and the
// stored progress. Slow states are not played for: the tests set the score, the clock or the bar
// directly and let the scene react. A changed record takes effect through a reload of the scene.
// Tests about stored progress call DataLoader::bootstrap before they take a record from it.
double now(PlayFixture& f) { return f.world().time().time; }

// The object must exist and carry a text label, as both are used unchecked.
engine::TextLabel& label(PlayFixture& f, const char* name) {
    return *f.world().find(name)->get<engine::TextLabel>();
}

// Checks before each frame and stops at the time limit without failing, so the caller has to test
// the result.
void runUntil(PlayFixture& f, const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) f.frames(1);
}

TEST(LevelStart, BannersShowForTwoSecondsTheClockStartsAtFiveWithAFullBar) {
    PlayFixture f("1-01");
    // One frame and the waits below add up: the banners are there at about 1.92 seconds and gone
    // at 2.12, the board is empty at 3.27 and has pieces at 3.42.
    f.frames(1);
    EXPECT_NE(f.world().find("LevelBanner(Clone)"), nullptr);
    EXPECT_NE(f.world().find("LevelNumber(Clone)"), nullptr);
    f.seconds(1.9);
    EXPECT_NE(f.world().find("LevelBanner(Clone)"), nullptr);
    f.seconds(0.2);
    EXPECT_EQ(f.world().find("LevelBanner(Clone)"), nullptr);
    EXPECT_EQ(f.world().find("LevelNumber(Clone)"), nullptr);
    f.seconds(1.15);
    EXPECT_EQ(f.pieceCount(), 0) << "the board fills at 3.3 s";
    f.seconds(0.15);
    EXPECT_GT(f.pieceCount(), 0);
    runUntil(
        f, [&] { return f.session().phase.isRun(); }, 3);
    // The clock is still full on the frame the level begins to run, so the start-up has cost the
    // player no time. Ten seconds later the bar stands at 190 / 200, or 0.95 of its full length.
    EXPECT_NEAR(now(f), 5.0, 0.02);
    EXPECT_FLOAT_EQ(f.session().MapLoader.time, 200);
    f.seconds(10);
    EXPECT_NEAR(f.session().MapLoader.time, 190, 0.05);
    const engine::Vec3 bar = f.world().find("Bar")->localScale();
    EXPECT_NEAR(bar.x, Menu::kFullBar * 190 / 200, 0.02);
}

TEST(LevelStart, TheLabelAndBannerShowTheNumberWithinTheWorld) {
    // The number shown starts again after each 99 levels: 150 - 99 is 51, 99 stays 99, and 199 -
    // 198 is 1. The banner has two digits at all times, so 1 is drawn as 0 and 1.
    const struct {
        int level;
        const char* shown;
        const char* tens;
        const char* units;
    } cases[] = {{150, "51", "digit_5", "digit_1"},
                 {99, "99", "digit_9", "digit_9"},
                 {199, "1", "digit_0", "digit_1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlayFixture f("1-01");
        f.session().MapLoader.MapPlayer->Level = c.level;
        // The constructor has already started a level with number 1; loading again makes the scene
        // start from the changed record.
        f.world().loadSceneNow(scenes::kPlayScene);
        f.frames(1);
        EXPECT_EQ(label(f, "Level").text(), c.shown);
        const engine::GameObject* number = f.world().find("LevelNumber(Clone)");
        ASSERT_NE(number, nullptr);
        EXPECT_NE(number->child(0)->get<engine::SpriteRenderer>()->sprite().image.find(c.tens),
                  std::string::npos);
        EXPECT_NE(number->child(1)->get<engine::SpriteRenderer>()->sprite().image.find(c.units),
                  std::string::npos);
    }
}

TEST(LevelStart, ANumberPastTheTwoDigitPicturesStartsTheLevelWithoutThem) {
    // The values try both signs, the smallest int, where negating or subtracting would overflow,
    // and 298, just past the last level of the third world. That one would read 1 by its place in
    // a world and must still go without pictures.
    for (const int level : {1000, -5, 99999999, std::numeric_limits<int>::min(), 298}) {
        SCOPED_TRACE(level);
        PlayFixture f("1-01");
        f.session().MapLoader.MapPlayer->Level = level;
        f.world().loadSceneNow(scenes::kPlayScene);
        // Four seconds go past the filling of the board at 3.3, so the pieces show that the
        // start-up was not cut short.
        f.seconds(4);
        EXPECT_EQ(f.world().find("LevelNumber(Clone)"), nullptr);
        EXPECT_GT(f.pieceCount(), 0) << "the start-up goes on";
    }
}

TEST(LevelStart, ARecordWithoutItsWorldDigitPlaysOnTheFirstBackground) {
    PlayFixture f("1-01");
    // The name has no world digit as "1-01" has. The level must still start, with the first
    // background and a line in the log.
    f.session().MapLoader.MapPlayer->Name = "test-lines";
    f.world().loadSceneNow(scenes::kPlayScene);
    f.seconds(4);
    EXPECT_TRUE(f.h().log.contains("names no world background"));
    EXPECT_NE(
        f.world().find("BackGround")->get<engine::SpriteRenderer>()->sprite().image.find("background_1"),
        std::string::npos);
    EXPECT_GT(f.pieceCount(), 0) << "the start-up goes on";
}

TEST(Clock, RunningOutLosesOnceWithOneFailSound) {
    PlayFixture f("1-01");
    f.startAndSettle();
    runUntil(
        f, [&] { return f.session().phase.isRun(); }, 3);
    // Half a second is left and a whole one is run, so the clock runs out on the way.
    f.session().MapLoader.time = 0.5f;
    f.seconds(1);
    EXPECT_TRUE(f.session().phase.IsLose());
    EXPECT_FALSE(f.session().phase.isRun());
    EXPECT_TRUE(f.world().find("LoseUI"));
    const float stopped = f.session().MapLoader.time;
    // Two further seconds give a second loss the chance to show itself, in the clock or in the
    // count of fail sounds.
    f.seconds(2);
    EXPECT_EQ(f.session().MapLoader.time, stopped) << "the clock stops";
    EXPECT_EQ(f.h().audio.count("fail"), 1);
    f.world().firstOfType<Menu>()->Win();
    EXPECT_FALSE(f.session().phase.IsWin()) << "a lost level cannot be won";
}

TEST(Clock, AClockPieceFillsToTheFullClockAtMostOneStepOver) {
    PlayFixture f("1-01");
    f.frames(1);
    // The level is still in its start-up during this test, so the clock does not run down and
    // timeinc alone changes the time.
    f.session().MapLoader.time = 190;
    f.world().firstOfType<Menu>()->timeinc(22);
    f.seconds(1.5);
    // Adding 22 to 190 would make 212, but the filling stops with the step that reaches 200. That
    // step can overshoot, and the bound allows 0.4 for it.
    EXPECT_GE(f.session().MapLoader.time, 200);
    EXPECT_LT(f.session().MapLoader.time, 200.4f + 0.001f);
    f.session().phase.lose();
    const float before = f.session().MapLoader.time;
    f.world().firstOfType<Menu>()->timeinc(22);
    f.seconds(1);
    EXPECT_EQ(f.session().MapLoader.time, before) << "nothing once lost";
}

TEST(ClassicBar, PassingFiveThousandClearsTheBoardAndTheNextLevelKeepsTheScore) {
    PlayFixture f("classic", 0);
    f.startAndSettle();
    runUntil(
        f, [&] { return f.session().phase.isRun(); }, 3);
    // The score and the bar are separate values: the bar alone sets off the level-up, and the odd
    // score shows that it is carried over.
    f.session().MapLoader.score = 12345;
    f.session().Menu.scorebar = 5001;
    f.frames(1);
    EXPECT_FALSE(f.session().JewelSpawn.spawnStart) << "no refill while the board is cleared";
    f.seconds(0.8);
    EXPECT_EQ(f.pieceCount(), 0);
    // Read once the board is empty, when the last cleared pieces have been counted, so the next
    // level must start with exactly this value.
    const std::int64_t score = f.session().MapLoader.score;
    EXPECT_GT(score, 12345) << "the cleared pieces score as usual";
    f.seconds(0.8);
    EXPECT_EQ(f.session().MapLoader.MapPlayer->Level, 2);
    EXPECT_EQ(f.session().MapLoader.MapPlayer->Name, "classic");
    EXPECT_EQ(f.session().MapLoader.score, score) << "the classic run keeps its points";
    EXPECT_EQ(f.session().Menu.scorebar, 0);
    EXPECT_TRUE(f.session().JewelSpawn.spawnStart);
}

// The star objective on a board whose columns 0 and 5 have no cells and column 6 only its lowest.
struct StarPhase {
    explicit StarPhase(std::uint64_t seed) : f("test-star", 1, seed) {
        // The board has to rest before its cells are bared, as a clear during the start-up would
        // otherwise count. Cell (2, 4) is left as the last one with a layer.
        f.startAndSettle();
        f.bareAllBut(2, 4);
    }
    PlayFixture f;
};

TEST(StarObjective, TheStarEntersAtTheNextGravityPassAtopAColumnWithCellsAndPlacementAloneNeverWins) {
    std::set<int> columns;
    // The seed decides the star's column, so several are tried to reach both the full columns and
    // the one-cell column.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        StarPhase s(seed);
        PlayFixture& f = s.f;
        f.at(2, 4)->Destroying();
        // Starwin and starwin are two members: the first is set when the last layer goes, and the
        // second refers to the star piece, which comes only with a later gravity pass.
        EXPECT_TRUE(f.session().MapLoader.Starwin);
        EXPECT_FALSE(f.session().MapLoader.starwin) << "not at once";
        f.seconds(0.3);
        EXPECT_FALSE(f.session().MapLoader.starwin);
        runUntil(
            f, [&] { return bool(f.session().MapLoader.starwin); }, 1);
        const Jewel* star = f.session().MapLoader.starwin.get();
        ASSERT_NE(star, nullptr);
        const int x = star->PosMap.x;
        columns.insert(x);
        EXPECT_TRUE((x >= 1 && x <= 4) || x == 6) << "column " << x << " has no cell";
        // Columns 1 to 4 reach up to height 8, while column 6 has a single cell at height 0, so
        // the star enters at the bottom there.
        EXPECT_EQ(star->PosMap.y, x == 6 ? 0 : 8) << "the column's top cell";
        EXPECT_EQ(star->type, 99);
        EXPECT_EQ(star->PowerUp, 99);
        // The piece holds its cell but stays unseen while the flying star is on its way, so that
        // two stars do not show.
        EXPECT_FALSE(star->render()->get<engine::SpriteRenderer>()->visible());
        EXPECT_NE(f.world().find("StarEffect(Clone)"), nullptr) << "the star flies in";
        EXPECT_FALSE(f.session().Editor.down);
        f.seconds(2.5);
        EXPECT_EQ(f.world().find("StarEffect(Clone)"), nullptr);
        EXPECT_TRUE(
            star->render()->findChild("StarWin(Clone)")->getInChildren<engine::Animator>()->isEnabled())
            << "the star's picture glows once the flying star has arrived";
        // In column 6 the entry cell is the goal as well. A check of the position alone would win
        // at once, so this case shows that the star has to move there.
        if (x == 6) {
            EXPECT_FALSE(f.session().phase.IsWin()) << "placed on its goal, it has not moved there";
        }
    }
    // Without a seed that picks column 6 the check above would not have run at all.
    EXPECT_TRUE(columns.count(6)) << "the seeds should try the one-cell column";
}

TEST(WinDialog, ScoresTheTimeLeftAndAwardsItsStars) {
    PlayFixture f("1-01");
    f.startAndSettle();
    f.session().MapLoader.score = 55000;
    // Only whole seconds count, at 500 points each: 12.7 gives 12 * 500 = 6000, and 55000 + 6000 =
    // 61000.
    f.session().MapLoader.time = 12.7f;
    f.world().firstOfType<Menu>()->Win();
    f.frames(1);
    const engine::GameObject* dialog = f.world().find("WinUI");
    ASSERT_NE(dialog, nullptr);
    // The final score is known from the first frame, while the labels still count up to it. The
    // wait below covers both counts and both stars before the texts are read.
    EXPECT_EQ(dialog->get<WinUI>()->score, 61000);
    f.seconds(2 * WinUI::kCountSeconds + 2 * WinUI::kStarSeconds);
    EXPECT_EQ(dialog->get<WinUI>()->text[0]->text(), "61000");
    EXPECT_EQ(dialog->get<WinUI>()->text[2]->text(), "6000");
    EXPECT_EQ(dialog->findChild("Stars")->childCount(), 3 + 2) << "three slots and two gold stars";
    EXPECT_TRUE(f.session().Editor.down);
    EXPECT_EQ(f.h().audio.count("pass"), 1);
}

TEST(ClassicLose, ANewBestScoreIsKeptAndShown) {
    const struct {
        std::int64_t stored, score, shown;
    } cases[] = {{9000, 12000, 12000}, {15000, 12000, 15000}};
    for (const auto& c : cases) {
        PlayFixture f("classic", 0);
        // Stored as text and before the dialog opens, which is when the best score is compared.
        f.world().preferences().setString("ClassicHightScore", std::to_string(c.stored));
        f.startAndSettle();
        f.session().MapLoader.score = c.score;
        f.world().find("top")->get<Menu>()->LoseUI->setActive(true);
        f.frames(1);
        EXPECT_EQ(progress::classicHighScore(f.world().preferences()), c.shown);
        EXPECT_EQ(label(f, "Value").text(), std::to_string(c.score));
    }
}

TEST(WinDialog, TheWinIsStoredAsTheDialogOpensWhicheverWayThePlayerLeavesIt) {
    for (const std::string leaveBy : {"menu", "restart", "nothing: the game is closed"}) {
        SCOPED_TRACE(leaveBy);
        PlayFixture f("1-01", 1, 3);
        DataLoader::bootstrap(f.world());
        f.session().MapLoader.MapPlayer = DataLoader::DataPlayer(f.world())[0];
        f.world().loadSceneNow(scenes::kPlayScene);
        f.seconds(6);
        f.session().MapLoader.score = 85000;
        f.world().find("top")->get<Menu>()->Win();
        f.frames(30);
        // The third way out names no object, so find gives nothing and no button is pressed. The
        // win must then have been stored by the opening of the dialog alone.
        if (const engine::GameObject* button = f.world().find(leaveBy)) {
            f.h().pressAt({button->worldPosition().x, button->worldPosition().y});
            f.frames(1);
            f.h().input.release();
            f.frames(2);
        }
        engine::Preferences saved(&f.h().memoryPreferences);  // what reached the store, not the memory alone
        const auto stored = PlayerPrefsSerializer(saved).LoadPref();
        ASSERT_TRUE(stored.maps);
        EXPECT_EQ((*stored.maps)[0].Stars, 3);
        // The time left adds to the 85000, so the stored score may be higher.
        EXPECT_GE((*stored.maps)[0].HightScore, 85000);
        EXPECT_TRUE((*stored.maps)[1].UnLocked) << "level 2 is open";
        EXPECT_TRUE(DataLoader::DataPlayer(f.world())[1].UnLocked);
    }
}

// The first level played through to its end by taps on hinted swaps, as a patient player would.
TEST(WholeLevel, LevelOneIsWonThroughTheSwapInputAndNextOpensLevelTwo) {
    PlayFixture f("1-01", 1, 3);
    DataLoader::bootstrap(f.world());
    f.session().MapLoader.MapPlayer = DataLoader::DataPlayer(f.world())[0];
    f.world().loadSceneNow(scenes::kPlayScene);
    // Allows 12000 rounds, about the level's 200 seconds, and ends early on a win or a loss. A
    // round in which a swap is tapped runs four more frames, so the bound is not an exact time.
    for (int i = 0; i < 60 * 200 && !f.session().phase.IsWin() && !f.session().phase.IsLose(); ++i) {
        // Asking on each 20th round is enough, as playHint does nothing while pieces move or when
        // no swap is left.
        if (i % 20 == 0) f.playHint();
        f.frames(1);
    }
    ASSERT_TRUE(f.session().phase.IsWin()) << "time left " << f.session().MapLoader.time;
    f.frames(30);
    // The button's place is read after the 30 frames, when the dialog has had time to open.
    const engine::Vec3 next = f.world().find("next")->worldPosition();
    f.h().pressAt({next.x, next.y});
    f.frames(1);
    f.h().input.release();
    f.frames(2);
    EXPECT_EQ(f.session().MapLoader.MapPlayer->Level, 2);
    const auto stored = PlayerPrefsSerializer(f.world().preferences()).LoadPref();
    ASSERT_TRUE(stored.maps);
    EXPECT_TRUE((*stored.maps)[1].UnLocked) << "level 2 is open in the stored progress";
    EXPECT_GE((*stored.maps)[0].Stars, 1);
}

}  // namespace
