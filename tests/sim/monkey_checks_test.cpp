// The monkey's checks on the real play scene: each one quiet on a board at rest and speaking up, with the
// cell it found, when its rule is broken the way a faulty swap, fall or clear would break it.
#include <gtest/gtest.h>

#include <functional>

#include "app/app_shell.hpp"
#include "monkey_checks.hpp"
#include "play_fixture.hpp"

using testing_support::PlayFixture;

namespace {

TEST(MonkeyChecks, EachRuleIsQuietOnARestingBoardAndNamesWhatBrokeIt) {
    const struct {
        const char* name;
        std::function<void(PlayFixture&)> breakIt;
        const char* board;  // what each check's message says, or "" when it must keep quiet
        const char* time;
        const char* destroyed;
    } cases[] = {
        {"a board at rest", [](PlayFixture&) {}, "", "", ""},
        {"a piece naming another cell", [](PlayFixture& f) { f.at(2, 3)->PosMap = rules::pos(2, 4); },
         "the piece in cell 2,3 names cell 2,4 as its own", "", ""},
        {"a piece left out of the grid",
         [](PlayFixture& f) { f.session().JewelSpawn.JewelList[4][0] = nullptr; },
         "naming cell 4,0 is held by no cell", "", ""},
        {"a resting piece off its cell",
         [](PlayFixture& f) {
             f.at(0, 0)->gameObject().setLocalPosition({0, 0.5f, -1});
         },
         "the piece of cell 0,0 rests at 0.000000,0.500000", "", ""},
        {"a piece being cleared in the grid", [](PlayFixture& f) { f.at(6, 8)->isDestroy = true; },
         "a piece being cleared still holds cell 6,8", "", ""},
        {"the game stopped with no dialog", [](PlayFixture& f) { f.world().setTimeScale(0); }, "",
         "the time scale is 0 in PlayScene with no pausing dialog open", ""},
        {"a cleared piece moved afterwards",
         [](PlayFixture& f) {
             engine::GameObject& piece = f.at(1, 1)->gameObject();
             f.world().destroy(&piece);
             piece.setLocalPosition({1, 2, -1});
         },
         "", "", "a destroyed object was used: setLocalPosition on 'Jewel(Clone)'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayFixture f;
        f.startAndSettle();
        engine::World& w = f.world();
        c.breakIt(f);
        const sim::monkey::Screen screen = sim::monkey::survey(w, app::AppShell{}, false);
        sim::monkey::Checks checks;
        const auto says = [](const std::optional<std::string>& message, const std::string& expected) {
            if (expected.empty()) {
                EXPECT_EQ(message, std::nullopt);
            } else {
                ASSERT_TRUE(message);
                EXPECT_NE(message->find(expected), std::string::npos) << *message;
            }
        };
        says(checks.board(w, screen), c.board);
        says(checks.time(w, screen), c.time);
        says(checks.destroyed(w), c.destroyed);
        EXPECT_GT(checks.cellsNamed, 0u);
    }
}

// The pause dialog stops the game: the board under it is not playable, its clock must stand, and back
// closes it again.
TEST(MonkeyChecks, ThePauseDialogHoldsTheClockAndTheBoardIsPlayableAgainAfterResume) {
    PlayFixture f;
    f.startAndSettle();
    engine::World& w = f.world();
    EXPECT_TRUE(sim::monkey::playable(w, sim::monkey::survey(w, app::AppShell{}, false)));
    f.h().input.back();
    f.frames(1);
    sim::monkey::Screen screen = sim::monkey::survey(w, app::AppShell{}, false);
    EXPECT_TRUE(screen.pauseOpen);
    EXPECT_FALSE(sim::monkey::playable(w, screen));
    sim::monkey::Checks checks;
    EXPECT_EQ(checks.time(w, screen), std::nullopt);
    EXPECT_EQ(checks.clock(w, screen), std::nullopt);  // opened this frame: the clock stepped before it
    f.frames(1);
    EXPECT_EQ(checks.clock(w, screen), std::nullopt);
    f.session().MapLoader.time -= 0.5f;
    const auto ran = checks.clock(w, screen);
    ASSERT_TRUE(ran);
    EXPECT_NE(ran->find("under the pause dialog"), std::string::npos) << *ran;
    f.h().input.back();
    f.frames(1);
    screen = sim::monkey::survey(w, app::AppShell{}, false);
    EXPECT_FALSE(screen.pauseOpen);
    EXPECT_TRUE(sim::monkey::playable(w, screen));
}

}  // namespace
