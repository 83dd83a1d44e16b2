// The shell's windows over the real scenes: a modal window owns the back key, and the consent window
// stops the level beneath it until the player answers.
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "loopback_server.hpp"
#include "scenes/flow.hpp"
#include "scenes/play_scene.hpp"
#include "state/PlaySession.hpp"

namespace app_test {
namespace {

// Counts the loads of the play scene, from an object kept across them.
class PlaySceneLoads : public engine::Behaviour {
public:
    int count = 0;
    // Loads of other scenes add nothing, so the count tells how often play began or was restarted.
    void sceneLoaded(const std::string& scene) override { count += scene == scenes::kPlayScene ? 1 : 0; }
};

class ShellModals : public ::testing::Test {
protected:
    void launchInCountry(const std::string& code) {
        // The code is captured by value because the handler runs on the server's thread after this
        // function has returned. The server comes before the launch, as its address goes into the
        // settings.
        server_ = std::make_unique<LoopbackServer>(
            [code](const std::string&) { return LoopbackServer::answer("203.0.113.7<br>" + code + "<br>"); });
        f.settings.ipServices = {server_->base(), server_->base(), ""};
        f.launch();
        scenes::registerScenes(world());
    }
    engine::World& world() { return f.h().world(); }
    // Two frames pass, so the key has been dealt with before the test looks.
    void back() {
        f.h().input.back();
        f.frames(2);
    }
    // A press and release on the named active object, and time for its action.
    void tap(const char* name) {
        const engine::GameObject* o = world().find(name);
        // A fatal assertion in a helper ends the helper, not the test that called it.
        ASSERT_NE(o, nullptr) << name;
        f.h().pressAt(o->worldPosition().xy());
        // A frame between press and release lets the game see them as two events; the twenty after
        // it leave time for the button's action.
        f.frames(1);
        f.h().input.release();
        f.frames(20);
    }

    AppFixture f;
    std::unique_ptr<LoopbackServer> server_;
};

TEST_F(ShellModals, OneBackPressOnThePrivacyPanelClosesItAndTheHomeSceneStays) {
    launchInCountry("US");
    world().loadSceneNow("HomeScene");
    f.frames(2);
    app::openPrivacyPanel(world());
    f.frames(1);
    back();
    EXPECT_FALSE(f.shell().privacyPanel->activeSelf());
    // The home scene answers the back key by asking to quit, so this flag shows whether the press
    // got through to it.
    EXPECT_FALSE(f.h().device.quitRequested) << "the press was the panel's";
    back();
    EXPECT_TRUE(f.h().device.quitRequested) << "the next press is the home scene's again";
}

TEST_F(ShellModals, TheConsentWindowFromThePausedRestartHoldsTheLevelUntilTheAnswer) {
    f.preferences.values["cntInt423"] = std::int64_t{4};
    launchInCountry("DE");
    auto& loads = world().create("Loads").add<PlaySceneLoads>();
    // Without this the reload would remove the counter together with the scene.
    world().keepAcrossLoads(&loads.gameObject());
    scenes::startLevel(world(), 1, true);
    f.seconds(7);
    ASSERT_EQ(f.ads().trackingNoticeStatus(), Status::FetchingUI);
    PlaySession& session = playSession(world());
    back();
    ASSERT_TRUE(session.phase.isPause());
    tap("restart");
    ASSERT_TRUE(f.shell().consentWindow->activeSelf());
    // Both the level's own clock and the world's time are noted. They are compared for exact
    // equality, so even one frame of progress beneath the window shows.
    const float clock = session.MapLoader.time;
    const double time = world().time().time;

    back();
    f.seconds(2);
    EXPECT_TRUE(f.shell().consentWindow->activeSelf());
    EXPECT_TRUE(session.phase.isPause()) << "the back key does not resume play beneath the window";
    EXPECT_TRUE(world().find("PauseUI"));
    EXPECT_EQ(session.MapLoader.time, clock);
    EXPECT_EQ(world().time().time, time) << "no timed wait goes on beneath the window";
    // The one load is that of startLevel().
    EXPECT_EQ(loads.count, 1) << "nothing restarted yet";

    tap("allow");
    EXPECT_FALSE(f.shell().consentWindow->activeSelf());
    EXPECT_EQ(loads.count, 2) << "the restart asked for runs after the answer";
    // Two more seconds would bring a second restart to light.
    f.seconds(2);
    EXPECT_EQ(loads.count, 2) << "and only once";
    // Fetches the session anew, as the scene has been loaded again since the reference was taken.
    EXPECT_FALSE(playSession(world()).phase.isPause());
    EXPECT_GT(world().time().time, time);
}

}  // namespace
}  // namespace app_test
