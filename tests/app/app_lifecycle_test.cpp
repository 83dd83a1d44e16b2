// The application object: launch counting across processes, lifecycle flags, the single instance, links.
#include <gtest/gtest.h>

#include "app/MainGame.hpp"
#include "app/Notice.hpp"
#include "app_fixture.hpp"
#include "platform/android_bridge.hpp"

namespace app_test {
namespace {

class AppLifecycle : public ::testing::Test {
protected:
    // Stored before the first launch, and still there for later ones, because the preference store
    // belongs to the fixture and not to the world.
    void SetUp() override { f.preferences.values["TrackingKey542534"] = std::int64_t{574386}; }
    AppFixture f;
};

TEST_F(AppLifecycle, LaunchesAreCountedOncePerProcess) {
    f.launch();
    f.frames(6);
    EXPECT_EQ(f.preferences.values.at("cntAL54389"), platform::PrefValue{std::int64_t{1}});
    EXPECT_TRUE(MyApp::IsFirstLaunch(f.h().world()));
    // The second launch ends the first world and starts another on the same preferences, so the
    // stored count goes from 1 to 2 and the launch is no longer the first.
    f.launch();
    f.frames(6);
    EXPECT_EQ(MyApp::AppLaunchCnt(f.h().world()), 2);
    EXPECT_FALSE(MyApp::IsFirstLaunch(f.h().world()));
}

TEST_F(AppLifecycle, ReadingTheCountFirstCountsTheLaunchThen) {
    headless::Options options;
    options.preferences = &f.preferences;
    headless::Headless bare(options);
    // No MyApp exists in this world yet: the static read alone counts the launch and saves it.
    EXPECT_EQ(MyApp::AppLaunchCnt(bare.world()), 1);
    EXPECT_EQ(f.preferences.saves, 1);
    bare.world().create("MyApp").add<MyApp>();
    bare.run(6);
    // The component's own start finds the launch already counted, so both the count and the number
    // of saves stay at 1.
    EXPECT_EQ(MyApp::AppLaunchCnt(bare.world()), 1);
    EXPECT_EQ(f.preferences.saves, 1);
}

TEST_F(AppLifecycle, StartsTheGameLayerAndHidesTheLoadingScreen) {
    f.launch();
    auto& cover = *f.app()._canvasLoading;
    EXPECT_TRUE(cover.activeSelf());
    // The device settings are in place as soon as launch() returns, before any frame has run.
    EXPECT_EQ(f.h().device.targetFrameRate, 60);
    EXPECT_FALSE(f.h().device.screenSleep);
    EXPECT_FALSE(f.h().device.vsync);
    EXPECT_FALSE(f.h().device.runInBackground);
    f.frames(3);
    EXPECT_TRUE(f.logged("{Tovrin.GameLayer.MainGame}. Start game here."));
    // The game layer has started by the third frame, yet the cover is still up; it is gone by the
    // sixth, so the start happens behind it.
    EXPECT_TRUE(cover.activeSelf());
    f.frames(3);
    EXPECT_FALSE(cover.activeSelf());
    EXPECT_EQ(f.h().world().countOfType<Tovrin::GameLayer::MainGame>(), 1);
}

TEST_F(AppLifecycle, ActiveForceNeedsFocusAndForeground) {
    f.launch();
    EXPECT_FALSE(MyApp::IsActive(f.h().world())) << "not before its start step";
    f.frames(1);
    EXPECT_TRUE(MyApp::IsActiveForce(f.h().world()));
    f.h().input.setAppPaused(true);
    f.frames(1);
    // A pause takes away only the stricter IsActiveForce; IsActive stays true in the background.
    EXPECT_TRUE(MyApp::IsActive(f.h().world()));
    EXPECT_FALSE(MyApp::IsActiveForce(f.h().world()));
    f.h().input.setAppPaused(false);
    // The pause is lifted in the same step as the focus is dropped, so that lost focus alone must
    // make IsActiveForce false. The text below confirms it with IsPaused=False and
    // IsOnFocus=False.
    f.h().input.setFocus(false);
    f.frames(1);
    EXPECT_FALSE(MyApp::IsActiveForce(f.h().world()));
    EXPECT_EQ(f.app().ToString(),
              "...\nIsStarted=True\nIsEnabled=True\nIsPaused=False\nIsOnFocus=False\nIsDestroying=False\n"
              "IsApplicationQuitting=False");
    f.h().input.setFocus(true);
    f.frames(1);
    EXPECT_TRUE(MyApp::IsActiveForce(f.h().world()));
}

TEST_F(AppLifecycle, NoInterstitialWhileInTheBackground) {
    f.settings.ipServices = {};
    f.preferences.values["cntInt423"] = std::int64_t{9};
    f.launch();
    // The ads must be initialised first, or the refusal below could come from that instead of from
    // the pause.
    ASSERT_TRUE(f.runUntil([&] { return f.ads().isInitialized(); }));
    f.frames(1);
    f.h().input.setAppPaused(true);
    f.frames(1);
    // The callback still runs, once and before the request returns, as no frame passes in between.
    // A caller that waits for it to go on is not left hanging when no advert is shown.
    EXPECT_EQ(*f.requestInterstitial(), 1);
    EXPECT_EQ(f.network.count("interstitial.show"), 0);
}

TEST_F(AppLifecycle, ADestroyedInstanceIsNeverMadeAgain) {
    f.launch();
    f.frames(1);
    f.h().world().destroy(&f.app().gameObject());
    // Checked without running a frame: the destroyed instance stops counting as active at once.
    EXPECT_FALSE(MyApp::IsActive(f.h().world()));
    EXPECT_EQ(MyApp::Instance(f.h().world()), nullptr);
    // Asked twice on purpose: each request returns null and logs its own message, which gives the
    // count of 2 below, and neither makes a new object.
    EXPECT_EQ(MyApp::Instance(f.h().world()), nullptr);
    EXPECT_EQ(
        f.countLogged("{Singleton} Instance 'Tovrin.Main.App.MyApp' already destroyed on application quit. "
                      "Won't create again - returning null."),
        2);
    EXPECT_EQ(f.h().world().countOfType<MyApp>(), 0);
}

TEST_F(AppLifecycle, TwoObjectsOfTheTypeAreAnError) {
    headless::Headless bare;
    bare.world().registerScene("Two", [](engine::World& w) {
        w.create("First").add<MyApp>();
        w.create("Second").add<MyApp>();
    });
    bare.world().registerScene("Next", [](engine::World&) {});
    bare.world().loadSceneNow("Two");
    ASSERT_NE(MyApp::Instance(bare.world()), nullptr);
    // With two in the scene the lookup reports the error but still answers, with the one created
    // first.
    EXPECT_EQ(MyApp::Instance(bare.world())->gameObject().name(), "First");
    EXPECT_TRUE(
        bare.log.contains("{Singleton} Something went really wrong  - there should never be more than 1 "
                          "singleton! Reopening the scene might fix it."));
    // Objects that a scene places itself go with that scene, unlike the instance made on demand in
    // the next test, whose log line says it is kept across loads.
    bare.world().loadSceneNow("Next");
    EXPECT_EQ(bare.world().countOfType<MyApp>(), 0) << "not kept across loads";
}

TEST_F(AppLifecycle, AnInstanceIsMadeWhenNoneIsInTheScene) {
    headless::Headless bare;
    // Here the lookup itself creates the object, and its name marks it as made on demand.
    MyApp* made = MyApp::Instance(bare.world());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "(singleton) Tovrin.Main.App.MyApp");
    EXPECT_TRUE(
        bare.log.contains("{Singleton} An instance of Tovrin.Main.App.MyApp is needed in the scene, so "
                          "'(singleton) Tovrin.Main.App.MyApp' was created with keepAcrossLoads."));
}

TEST_F(AppLifecycle, LinksOpenThroughTheDeviceAndRatingIsRemembered) {
    f.settings.applicationLink = "https://store.example/starfall";
    f.settings.policyLink = "https://starfall.example/privacy";
    f.launch();
    EXPECT_FALSE(MyApp::IsRated(f.h().world()));
    f.app().ShowRate();
    f.app().ShowPolicy();
    // No address was set for this one, so it opens nothing and logs a message; the list of opened
    // links holds just the other two.
    f.app().ShowMoreGames();
    EXPECT_EQ(f.h().device.opened,
              (std::vector<std::string>{f.settings.applicationLink, f.settings.policyLink}));
    EXPECT_TRUE(f.logged("No address is set for the developer's store page"));
    EXPECT_EQ(f.preferences.values.at("Rated554"), platform::PrefValue{std::int64_t{642}});
    // A new process on the same preferences: the rating is read back from the store, not from
    // memory of the old world.
    f.launch();
    EXPECT_TRUE(MyApp::IsRated(f.h().world()));
}

class RecordingClipboard : public platform::Clipboard {
public:
    bool setText(const std::string& t) override {
        // The text is recorded even when works is false, so a refused copy still replaces what an
        // earlier one left here.
        text = t;
        return works;
    }
    std::string text;
    bool works = true;
};

TEST_F(AppLifecycle, OnTheDesktopShareCopiesTheTextAndSaysSo) {
    RecordingClipboard clipboard;
    f.settings.applicationLink = "https://store.example/starfall";
    // Must be set before launch(), which copies the pointer into the options of the new world. The
    // flag inside the clipboard can be changed later, since the world uses this same object.
    f.clipboard = &clipboard;
    f.launch();
    f.frames(6);
    auto& notice = *f.app().notice;
    f.app().ShowAndroidShare();
    EXPECT_EQ(clipboard.text,
              "Starfall\nSwap jewels, call down lightning and catch the falling star in Starfall! \n"
              "https://store.example/starfall");
    EXPECT_TRUE(notice.gameObject().activeSelf());
    EXPECT_EQ(notice.label->text(), "Share text copied to the clipboard");
    // Three seconds are 180 frames, by which time the notice has hidden itself.
    f.seconds(3);
    EXPECT_FALSE(notice.gameObject().activeSelf());
    // From here the clipboard refuses, and the notice must say so instead of claiming a copy.
    clipboard.works = false;
    f.app().ShowAndroidShare();
    EXPECT_EQ(notice.label->text(), "Sharing is not available here");
}

// Records the bridge calls as "Class.member(arguments)"; objects are named by what made them.
class RecordingBridge : public platform::AndroidBridge {
public:
    struct Object : platform::AndroidObject {
        Object(RecordingBridge& b, std::string n) : bridge(b), name(std::move(n)) {}
        // Releases go into the same list as calls, so a test can check when each object is let go
        // as well as what was called on it.
        ~Object() override { bridge.calls.push_back("release " + name); }
        std::unique_ptr<platform::AndroidObject> call(
            const std::string& method, const std::vector<platform::AndroidArgument>& args) override {
            bridge.record(name + "." + method, args);
            // The call is recorded before it throws, so a failed call appears in the list but has
            // no result object and no release line.
            if (method == bridge.failOn) throw std::runtime_error(method + " failed");
            return std::make_unique<Object>(bridge, method + " result");
        }
        RecordingBridge& bridge;
        std::string name;
    };
    struct Class : platform::AndroidClass {
        Class(RecordingBridge& b, std::string n) : bridge(b), name(std::move(n)) {}
        std::unique_ptr<platform::AndroidObject> create() override {
            // The name is the same whatever the class, as the share creates only its intent this
            // way.
            return std::make_unique<Object>(bridge, "intent");
        }
        // A constant reads as its own full name, such as android.content.Intent.ACTION_SEND, so
        // the expected list shows which constant was passed.
        std::string staticText(const std::string& field) override { return name + "." + field; }
        std::unique_ptr<platform::AndroidObject> staticObject(const std::string& field) override {
            // Fetching a static object is not recorded; it shows up only by its name, as in
            // currentActivity.startActivity, and by its release.
            return std::make_unique<Object>(bridge, field);
        }
        std::unique_ptr<platform::AndroidObject> callStatic(
            const std::string& method, const std::vector<platform::AndroidArgument>& args) override {
            bridge.record(name + "." + method, args);
            return std::make_unique<Object>(bridge, "chooser");
        }
        RecordingBridge& bridge;
        std::string name;
    };
    std::unique_ptr<platform::AndroidClass> findClass(const std::string& n) override {
        return std::make_unique<Class>(*this, n);
    }
    std::string playerClassName() const override { return "com.unity3d.player.UnityPlayer"; }
    void record(const std::string& what, const std::vector<platform::AndroidArgument>& args) {
        std::string line = what + "(";
        for (const auto& a : args) {
            const auto* text = std::get_if<std::string>(&a);
            // A line that still ends in the opening bracket has no argument yet, so the comma is
            // left out: two arguments a and b after "x(" give "x(a, b)".
            line += (line.back() == '(' ? "" : ", ") +
                    (text ? *text
                          : static_cast<const Object*>(std::get<const platform::AndroidObject*>(a))->name);
        }
        calls.push_back(line + ")");
    }
    std::vector<std::string> calls;
    std::string failOn;
};

TEST_F(AppLifecycle, ShareGoesThroughTheAndroidBridgeAndReleasesEverything) {
    RecordingBridge bridge;
    f.settings.applicationLink = "https://store.example/starfall";
    f.android = &bridge;
    f.launch();
    f.app().ShowAndroidShare();
    const std::string intent = "android.content.Intent";
    // The order is part of the check: each setter's result is released before the next call, the
    // chooser and the activity last until the activity has been started, and the intent goes last.
    const std::vector<std::string> expected = {
        "intent.setAction(" + intent + ".ACTION_SEND)",
        "release setAction result",
        "intent.setType(text/*)",
        "release setType result",
        "intent.putExtra(" + intent + ".EXTRA_SUBJECT, Starfall)",
        "release putExtra result",
        "intent.putExtra(" + intent +
            ".EXTRA_TEXT, Swap jewels, call down lightning and catch the falling star "
            "in Starfall! \nhttps://store.example/starfall)",
        "release putExtra result",
        intent + ".createChooser(intent, Select sharing app)",
        "currentActivity.startActivity(chooser)",
        "release startActivity result",
        "release chooser",
        "release currentActivity",
        "release intent"};
    EXPECT_EQ(bridge.calls, expected);

    // Cleared so that the second share is judged by its own calls alone.
    bridge.calls.clear();
    bridge.failOn = "setType";
    EXPECT_THROW(f.app().ShowAndroidShare(), std::runtime_error);
    // The exception reaches the caller, and the intent is still released on the way out: after the
    // failed setType, its release is the last line.
    EXPECT_EQ(bridge.calls.back(), "release intent");
}

}  // namespace
}  // namespace app_test
