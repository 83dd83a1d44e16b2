// The chain of screens on the headless back end: the loading fade, the home menu, the world and level
// maps with their swipes and taps, and the dialogs' ways out of a level.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/file_resource_loader.hpp"
#include "common/table_localization.hpp"
#include "engine/components.hpp"
#include "headless/headless.hpp"
#include "navigation/GlobalConsts.hpp"
#include "navigation/MainMenu.hpp"
#include "navigation/level.hpp"
#include "play/LoseUI.hpp"
#include "play/Menu.hpp"
#include "play/PauseUI.hpp"
#include "play/WinUI.hpp"
#include "progress/DataLoader.hpp"
#include "progress/PlayerPrefsSerializer.hpp"
#include "scenes/flow.hpp"
#include "scenes/home_scene.hpp"
#include "state/PlaySession.hpp"
#include "state/ProcessWide.hpp"

namespace {

// The English texts, read from the shipped tables as the desktop reads them.
struct EnglishTexts {
    // The table is built from files and log, so both are declared before it.
    FileResourceLoader files{STARFALL_RESOURCE_DIR};
    headless::RecordingLog log;
    TableLocalization table{files, "en", log};
    headless::Options options() {
        headless::Options o;
        // The options hold only a pointer to the table, so this object has to outlive the Headless
        // built from them.
        o.appShell.localization = &table;
        return o;
    }
};

// Runs the app from a chosen scene, the loading scene by default, and moves through it with
// presses, drags and the passing of time. The helpers read the session and the process-wide state
// afresh on each call, so they stay right after a scene change.
class Screens {
public:
    explicit Screens(const char* first = nullptr) {
        scenes::registerScenes(h.world());
        h.world().loadSceneNow(first ? first : scenes::kLoadingScene);
    }
    engine::World& world() { return h.world(); }
    ProcessWide& wide() { return processWide(world()); }
    PlaySession& session() { return playSession(world()); }
    const std::string& scene() { return world().sceneName(); }
    void seconds(double s) { h.runSeconds(s); }
    // The named object must be in the scene, since the result of find is used unchecked. The point
    // is taken at the moment of the call, so an object that is still sliding is pressed where it
    // is now.
    engine::Vec2 at(const char* name) {
        const engine::Vec3 p = world().find(name)->worldPosition();
        return world().worldToScreen({p.x, p.y});
    }
    // A press and release at a screen point, with the pointer moved by dx pixels in between.
    void drag(engine::Vec2 from, float dx) {
        h.input.press(from.x, from.y);
        // Press, move and release each get a frame of their own, so the game sees three separate
        // pointer states. With dx at 0 this is a tap.
        h.run(1);
        h.input.moveTo(from.x + dx, from.y);
        h.run(1);
        h.input.release();
        h.run(1);
    }
    void tap(const char* name) { drag(at(name), 0); }
    // Works only from the loading scene: 4.3 seconds go past the fade at 4.1, after which the home
    // menu's button can be tapped. The two frames let the scene change take place.
    void toWorldSelect() {
        seconds(4.3);
        tap("arcade");
        h.run(2);
    }
    int page() { return wide().WorldTouch.WorldIndex; }

    // Declared before h, because h keeps a pointer into these texts: they are built first and
    // destroyed last.
    EnglishTexts texts;
    headless::Headless h{texts.options()};
};

TEST(Flow, TheLoadingSceneFadesIntoTheHomeSceneAfter4_1Seconds) {
    Screens s;
    // The two looks, at 4.0 and 4.15 seconds, close in on the change at 4.1 from both sides.
    s.seconds(4.0);
    EXPECT_EQ(s.scene(), scenes::kLoadingScene);
    s.seconds(0.15);
    EXPECT_EQ(s.scene(), GlobalConsts::SCENE_HOME);
    EXPECT_TRUE(s.wide().MainMenu.IsMainMenu);
    EXPECT_TRUE(s.world().find("MenuMain")->activeSelf());
}

TEST(Flow, ClassicStartsFromTheHomeMenuWithAFreshRecord) {
    Screens s;
    s.seconds(4.3);
    // A leftover score shows that starting classic resets it; without this line a score of 0 would
    // prove nothing.
    s.session().MapLoader.score = 999;
    s.tap("classic");
    s.h.run(2);
    EXPECT_EQ(s.scene(), GlobalConsts::SCENE_PLAY);
    EXPECT_EQ(s.session().MapLoader.Mode, 0);
    EXPECT_EQ(s.session().MapLoader.score, 0);
    ASSERT_TRUE(s.session().MapLoader.MapPlayer);
    EXPECT_EQ(*s.session().MapLoader.MapPlayer, (Player{1, "classic", true, 0, 0}))
        << "no stored best reads 0";
}

TEST(WorldMap, TwentyPixelsIsATapAndTwentyOneTurnsAPage) {
    Screens s;
    s.toWorldSelect();
    ASSERT_EQ(s.scene(), GlobalConsts::SCENE_WORD_SELECT);
    // The limit is tried from both sides: 20 pixels leave page 0 in place, 21 go on to page 1. The
    // second after each drag lets a slide finish before the page is read.
    s.drag({400, 100}, -20);
    s.seconds(1);
    EXPECT_EQ(s.page(), 0);
    s.drag({400, 100}, -21);
    s.seconds(1);
    EXPECT_EQ(s.page(), 1);
    // The page is stored as well as shown, counted from 0 like WorldIndex. The default of -1 would
    // give away a missing entry.
    EXPECT_EQ(s.world().preferences().getInt("WORLD", -1), 1);
}

TEST(WorldMap, TwoQuickSwipesTurnOnePageAndASwipeReleasedOnAWorldOpensNothing) {
    Screens s;
    s.toWorldSelect();
    // The first swipe begins and ends around a world button, so its release could be mistaken for
    // a tap. The second follows after only three frames, while the page is still sliding, and must
    // not count. The swipe after the full second finds the page at rest and turns it to 2.
    s.drag(s.at("World1"), -60);
    s.drag({400, 100}, -60);
    s.seconds(1);
    EXPECT_EQ(s.page(), 1) << "one page per slide";
    EXPECT_EQ(s.scene(), GlobalConsts::SCENE_WORD_SELECT) << "the swipe's release is no tap";
    s.drag({400, 100}, -60);
    s.seconds(1);
    EXPECT_EQ(s.page(), 2);
}

TEST(WorldMap, WhileTheHomeMenuShowsTapsWaitButSwipesTurn) {
    Screens s;
    s.toWorldSelect();
    // The back key brings up the home menu without leaving the world map, so the scene name stays
    // the same below.
    s.h.input.back();
    s.h.run(1);
    ASSERT_TRUE(s.wide().MainMenu.IsMainMenu);
    // Only the menu's object is hidden; IsMainMenu stays true. The tap therefore reaches World1,
    // and the flag alone is what keeps it from opening.
    s.wide().MainMenu.Instance->MenuMain->setActive(false);  // out of the way of the world button
    s.tap("World1");
    s.seconds(0.5);
    EXPECT_EQ(s.scene(), GlobalConsts::SCENE_WORD_SELECT);
    s.drag({400, 100}, -60);
    s.seconds(1);
    EXPECT_EQ(s.page(), 1);
}

TEST(WorldMap, ClosedWorldsShowTheirLockAndOpenOnesCountTheirLevels) {
    Screens s;
    s.toWorldSelect();
    const engine::GameObject* first = s.world().find("World1");
    // Child 0 of a world button is its lock and child 1 its count. On fresh progress the first
    // world reads one of its 99 levels, and the second shows the lock and has its touch area off.
    EXPECT_FALSE(first->child(0)->activeSelf());
    EXPECT_EQ(first->child(1)->get<engine::TextLabel>()->text(), "1/99");
    const engine::GameObject* second = s.world().find("World2");
    EXPECT_TRUE(second->child(0)->activeSelf());
    EXPECT_FALSE(second->get<engine::TouchArea>()->on);
}

// The level map of world 2 with its first group, levels 100 to 119, open and level 101 won with two stars.
struct WorldTwo : Screens {
    WorldTwo() {
        toWorldSelect();
        std::vector<Player>& records = DataLoader::DataPlayer(world());
        // Records are indexed from 0 by level number, so level 100 is at index 99 and records[100]
        // below is level 101.
        for (int level = 100; level <= 119; ++level) records[std::size_t(level - 1)].UnLocked = true;
        records[100].Stars = 2;
        // Worlds count from 0 here, so 1 is world 2. The records and the world are set before the
        // level map loads, so that the map is built from them.
        wide().WorldData.world = 1;
        world().loadSceneNow(GlobalConsts::SCENE_MAP_SELECT);
        h.run(2);
    }
    // Gives one page's buttons in the order of their levels. The pointers belong to the loaded
    // scene and must not be kept past the next scene change.
    std::vector<level*> buttons(int group) {
        std::vector<level*> out;
        engine::GameObject* strip = world().find("Groups");
        engine::GameObject* parent = strip->child(group);
        for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->child(i)->get<level>());
        return out;
    }
};

TEST(LevelMap, ShowsTheNumbersWithinTheWorldInFiveGroupsAndClosedLevelsAsClosed) {
    WorldTwo s;
    EXPECT_EQ(s.buttons(0).size(), 20u);
    // A world's 99 levels fill four pages of 20, which leaves 19 for the fifth.
    EXPECT_EQ(s.buttons(4).size(), 19u);
    const level* first = s.buttons(0)[0];
    EXPECT_EQ(first->map.Level, 100);
    // The number shown is the level less the 99 of world 1: level 100 reads 1, level 120 reads 21,
    // and the last button, level 198, reads 99.
    EXPECT_EQ(first->gameObject().child(1)->get<engine::TextLabel>()->text(), "1");
    EXPECT_NE(s.buttons(0)[1]->star->sprite().image.find("stars_2"), std::string::npos);
    const level* closed = s.buttons(1)[0];
    EXPECT_EQ(closed->map.Level, 120);
    EXPECT_EQ(closed->gameObject().child(1)->get<engine::TextLabel>()->text(), "21")
        << "closed pages differ by their numbers";
    EXPECT_FALSE(closed->star->visible());
    EXPECT_FALSE(closed->gameObject().get<engine::TouchArea>()->on) << "a closed level cannot be tapped";
    EXPECT_EQ(s.buttons(4).back()->gameObject().child(1)->get<engine::TextLabel>()->text(), "99");
}

TEST(LevelMap, OnlyTheLastOpenLevelIsMarkedAsReached) {
    WorldTwo s;
    for (int group = 0; group < 5; ++group) {
        for (const level* button : s.buttons(group)) {
            // Both sides are truth values, so this checks the marker on level 119 and its absence
            // on the other 98 buttons, among them the open levels 100 to 118.
            EXPECT_EQ(button->marker->activeSelf(), button->map.Level == 119) << button->map.Level;
        }
    }
}

// A tap on what is closed opens nothing: the world or level shakes, comes back to its place, and the line
// under the page dots says which win opens it.
TEST(Maps, AClosedWorldOrLevelShakesAndSaysWhatOpensIt) {
    const struct {
        const char* name;
        bool levelMap;
        const char* tapped;  // a closed world, or the n-th button of the first level page
        int button;
        const char* line;
    } cases[] = {{"closed world", false, "World2", 0, "Win level 99 of world 1 first"},
                 {"closed level", true, nullptr, 1, "Win level 1 first to open this one"}};
    for (const auto& c : cases) {
        // Each case gets an app of its own, so progress, page and shaking of one cannot reach the
        // next.
        SCOPED_TRACE(c.name);
        Screens s;
        s.toWorldSelect();
        if (c.levelMap) {
            s.tap("World1");
            s.h.run(2);
        } else {
            s.drag({400, 100}, -60);  // on to the second world's page
            s.seconds(1);
        }
        const std::string scene = s.scene();
        // With no name in tapped, the button index picks from the first level page: index 1 is
        // level 2, which is closed on fresh progress and waits for a win on level 1.
        engine::GameObject* closed =
            c.tapped ? s.world().find(c.tapped) : s.world().find("Groups")->child(0)->child(c.button);
        ASSERT_TRUE(closed);
        // The resting place is noted before the tap, as the later comparisons need it: 0.1 seconds
        // after the tap the object must be off it, and half a second later exactly on it again.
        const engine::Vec3 rest = closed->localPosition();
        s.drag(s.world().worldToScreen(closed->worldPosition().xy()), 0);
        s.seconds(0.1);
        EXPECT_NE(closed->localPosition().x, rest.x) << "it shakes";
        s.seconds(0.5);
        EXPECT_EQ(closed->localPosition().x, rest.x) << "and is back in its place";
        EXPECT_EQ(s.scene(), scene) << "nothing opens";
        const engine::GameObject* line = s.world().find("LockedLine");
        ASSERT_TRUE(line);
        EXPECT_EQ(line->child(1)->get<engine::TextLabel>()->text(), c.line);
        s.seconds(3);
        EXPECT_FALSE(s.world().find("LockedLine")) << "the line goes by itself";
    }
}

TEST(LevelMap, ATapOnAnOpenLevelPlaysItAfter0_15Seconds) {
    WorldTwo s;
    s.drag(s.world().worldToScreen(s.buttons(0)[1]->gameObject().worldPosition().xy()), 0);
    // The drag's last frame already counts after the release, so the first look comes at about
    // 0.12 seconds and the second at about 0.22, on either side of 0.15.
    s.seconds(0.1);
    EXPECT_EQ(s.scene(), GlobalConsts::SCENE_MAP_SELECT);
    s.seconds(0.1);
    EXPECT_EQ(s.scene(), GlobalConsts::SCENE_PLAY);
    EXPECT_EQ(s.session().MapLoader.MapPlayer->Level, 101);
    EXPECT_EQ(s.session().MapLoader.Mode, 1);
}

TEST(LevelMap, TheBackKeyLeavesAtOnceAndTheBackButtonAfter0_2Seconds) {
    {
        // The inner block ends this app before the second one starts, so the button is tried on a
        // level map that was not left before.
        WorldTwo s;
        s.h.input.back();
        s.h.run(2);
        EXPECT_EQ(s.scene(), GlobalConsts::SCENE_WORD_SELECT);
    }
    WorldTwo s;
    s.tap("btn_back");
    // With the frame run after the release this is about 0.17 seconds, still short of 0.2; the
    // next 0.1 goes past it.
    s.seconds(0.15);
    EXPECT_EQ(s.scene(), GlobalConsts::SCENE_MAP_SELECT);
    s.seconds(0.1);
    EXPECT_EQ(s.scene(), GlobalConsts::SCENE_WORD_SELECT);
}

TEST(LevelMap, EachWorldRemembersItsOwnPage) {
    WorldTwo s;
    // Two swipes with a full second each bring world 2 to page 2, as a swipe during a slide would
    // not count.
    s.drag({400, 900}, -60);
    s.seconds(1);
    s.drag({400, 900}, -60);
    s.seconds(1);
    EXPECT_EQ(s.wide().SelectMapTouch.GroupIndex, 2);
    EXPECT_EQ(s.world().preferences().getInt("WORLD2GROUPMAP", -1), 2);
    // World 1 has no stored page and so starts at 0. Had both worlds shared one page, this look
    // would read 2.
    s.wide().WorldData.world = 0;
    s.world().loadSceneNow(GlobalConsts::SCENE_MAP_SELECT);
    s.h.run(2);
    EXPECT_EQ(s.wide().SelectMapTouch.GroupIndex, 0);
    s.wide().WorldData.world = 1;
    s.world().loadSceneNow(GlobalConsts::SCENE_MAP_SELECT);
    s.h.run(2);
    EXPECT_EQ(s.wide().SelectMapTouch.GroupIndex, 2);
    // The strip must already stand at the remembered page two frames after loading, so the index
    // is shown and not just restored.
    EXPECT_FLOAT_EQ(s.world().find("Groups")->localPosition().x, -11);
}

// A map level's win dialog with the given record won.
struct Won : Screens {
    explicit Won(int levelNumber) {
        toWorldSelect();
        // The record is copied from the progress and handed straight to the session, so a level
        // that is still closed, such as 99 or 297, can be played too.
        const Player record = DataLoader::DataPlayer(world())[std::size_t(levelNumber - 1)];
        session().MapLoader.MapPlayer = record;
        session().MapLoader.Mode = 1;
        world().loadSceneNow(GlobalConsts::SCENE_PLAY);
        // The start-up takes 5 seconds; after 5.5 the level is running and can be won.
        seconds(5.5);
        session().MapLoader.score = 75000;
        // The win is called directly instead of being played for, and the 20 frames give the
        // dialog time to open before a button is tapped.
        world().find("top")->get<Menu>()->Win();
        h.run(20);
    }
    // Reads the progress back from the preferences rather than from the records in memory, so it
    // shows what was saved. Some progress must have been saved, as maps is used unchecked.
    std::vector<Player> stored() { return *PlayerPrefsSerializer(world().preferences()).LoadPref().maps; }
};

TEST(WinDialog, MenuKeepsTheWinRecordedAsTheDialogOpenedAndNextOnLevel99OpensWorldTwo) {
    {
        Won s(1);
        s.tap("menu");
        s.h.run(2);
        EXPECT_EQ(s.scene(), GlobalConsts::SCENE_MAP_SELECT);
        EXPECT_EQ(s.stored()[0].Stars, 3);
        EXPECT_TRUE(s.stored()[1].UnLocked);
        EXPECT_EQ(DataLoader::DataPlayer(s.world())[0].Stars, 3) << "the level map shows the stars won";
    }
    Won s(99);
    s.tap("next");
    // The record at index 99 is level 100, the first of world 2, and worldOpen takes the world
    // counted from 0.
    s.h.run(2);
    EXPECT_EQ(s.session().MapLoader.MapPlayer->Level, 100);
    EXPECT_TRUE(s.stored()[99].UnLocked);
    EXPECT_TRUE(DataLoader::worldOpen(DataLoader::DataPlayer(s.world()), 1));
}

TEST(WinDialog, NextAfterTheLastLevelRecordsItAndShowsTheHomeMenu) {
    // Three worlds of 99 levels make 297 the last. With no level to go on to, the play scene stays
    // loaded and the home menu shows over it.
    Won s(297);
    s.tap("next");
    s.h.run(2);
    EXPECT_EQ(s.scene(), GlobalConsts::SCENE_PLAY);
    EXPECT_TRUE(s.wide().MainMenu.IsMainMenu);
    EXPECT_GE(s.stored()[296].Stars, 1);
}

TEST(WinDialog, APressOnNextReleasedElsewhereDoesNothing) {
    Won s(1);
    // The press lands on the button but the release comes 150 pixels to the left of it, so it is
    // no tap.
    s.drag(s.at("next"), -150);
    s.h.run(5);
    EXPECT_EQ(s.session().MapLoader.MapPlayer->Level, 1) << "the next level does not start";
    EXPECT_EQ(s.scene(), GlobalConsts::SCENE_PLAY);
}

// Each way on from a level chooses the whole of the next one: a level that cannot be played goes back to
// where the first was chosen from, a map level starts from no points and a classic level-up keeps the run's.
TEST(Flow, EveryWayOnFromALevelKeepsWhereItWasChosenFrom) {
    // Goes through both maps by taps, so that the level map itself sets the scene to return to.
    // The 6 seconds take the level past its start-up.
    const auto tapLevelOne = [](Screens& s) {
        s.toWorldSelect();
        s.tap("World1");
        s.seconds(1);
        const engine::GameObject* button = s.world().find("Groups")->child(0)->child(0);
        s.drag(s.world().worldToScreen(button->worldPosition().xy()), 0);
        s.seconds(6);
    };
    const auto tapClassic = [](Screens& s) {
        s.seconds(4.3);
        s.tap("classic");
        s.seconds(6);
    };
    const auto fromCommandLine = [](Screens& s) {
        // Starts level 5 without passing a map, which is why its case expects an empty
        // ReturnScene.
        scenes::startLevel(s.world(), 5, true);
        s.seconds(6);
    };
    const auto menu = [](Screens& s) { return s.world().find("top")->get<Menu>(); };
    const auto loseAndRestart = [menu](Screens& s) {
        // The lose dialog is switched on directly, without waiting for the clock to run out.
        menu(s)->LoseUI->setActive(true);
        s.h.run(20);
        s.tap("restart");
    };
    const auto winAndNext = [menu](Screens& s) {
        menu(s)->Win();
        s.h.run(20);
        s.tap("next");
    };
    const auto pauseAndRestart = [](Screens& s) {
        s.h.input.back();
        s.h.run(20);
        s.tap("restart");
    };
    const auto levelUp = [](Screens& s) {
        // The bar passes its 5000 points, and 2 seconds cover both the clearing of the board and
        // the change to level 2.
        s.session().Menu.scorebar = 5001;
        s.seconds(2);
    };
    const struct {
        const char* what;
        std::function<void(Screens&)> choose, playOn;
        int mode, level;
        bool keepsPoints;
        std::string returnScene;
    } cases[] = {
        {"a tapped level lost, then restarted", tapLevelOne, loseAndRestart, 1, 1, false,
         GlobalConsts::SCENE_MAP_SELECT},
        {"a tapped level won, then the next", tapLevelOne, winAndNext, 1, 2, false,
         GlobalConsts::SCENE_MAP_SELECT},
        {"a tapped level paused, then restarted", tapLevelOne, pauseAndRestart, 1, 1, false,
         GlobalConsts::SCENE_MAP_SELECT},
        {"classic lost, then restarted", tapClassic, loseAndRestart, 0, 1, false,
         GlobalConsts::SCENE_WORD_SELECT},
        {"classic levelled up", tapClassic, levelUp, 0, 2, true, GlobalConsts::SCENE_WORD_SELECT},
        {"a level from the command line lost, then restarted", fromCommandLine, loseAndRestart, 1, 5,
         false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screens s;
        c.choose(s);
        ASSERT_EQ(s.scene(), GlobalConsts::SCENE_PLAY);
        // A score no level starts with, so a reset to 0 can be told from a score that was never
        // touched. Classic may end above 777, because the pieces cleared at level-up still score.
        s.session().MapLoader.score = 777;
        c.playOn(s);
        s.h.run(2);
        const MapLoaderState& level = s.session().MapLoader;
        EXPECT_EQ(level.Mode, c.mode);
        ASSERT_TRUE(level.MapPlayer);
        EXPECT_EQ(level.MapPlayer->Level, c.level);
        EXPECT_EQ(level.ReturnScene, c.returnScene);
        if (c.keepsPoints) {
            EXPECT_GE(level.score, 777);
        } else {
            EXPECT_EQ(level.score, 0);
        }
    }
}

TEST(PauseDialog, ClassicShowsOnlyMenuAndResumeSideBySide) {
    Screens s;
    s.seconds(4.3);
    s.tap("classic");
    s.seconds(6);
    s.h.input.back();
    s.h.run(2);
    // The back key opens the pause dialog during play. The two buttons left stand at equal
    // distances from the middle, and the third is switched off.
    const engine::GameObject* pause = s.world().find("PauseUI");
    ASSERT_NE(pause, nullptr);
    const auto& buttons = pause->get<PauseUI>()->Button;
    EXPECT_FLOAT_EQ(buttons[0]->localPosition().x, 0.6f);
    EXPECT_FLOAT_EQ(buttons[1]->localPosition().x, -0.6f);
    EXPECT_FALSE(buttons[2]->activeSelf());
}

}  // namespace
