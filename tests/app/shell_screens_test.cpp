// The shell's panels and the house adverts as the desktop draws them, checked on offscreen screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include "app/app_shell.hpp"
#include "app_fixture.hpp"
#include "loopback_server.hpp"
#include "scenes/flow.hpp"
#include "scenes/play_scene.hpp"
#include "sdl2/game_loop.hpp"

namespace app_test {
namespace {

using Script = std::function<void(engine::World&, std::uint64_t frame)>;

// Runs the test's script once a frame, from the first scene on.
class Driver : public engine::Behaviour {
public:
    Script script;
    void frame() override { script(world(), world().time().frameCount); }
};

// Channels are held as int, so a failed comparison and the EXPECT_GT checks on single channels
// work with numbers, while Uint8 would be treated as characters by the output streams.
struct Pixel {
    int r, g, b;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// Owns the decoded surface and frees it once. A file that can't be read leaves surface_ null, so a
// test must assert loaded() before it calls at(), which dereferences the surface without a check.
class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& file) : surface_(IMG_Load(file.c_str())) {}
    ~Screenshot() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool loaded() const { return surface_ != nullptr; }
    Pixel at(int x, int y) const {
        Uint8 r = 0, g = 0, b = 0;
        // Rows are pitch bytes apart, which may be more than width times pixel size. With 4-byte
        // pixels, at(82, 640) reads from 640 * pitch + 328. Both coordinates must lie inside the
        // picture.
        const auto* bytes = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch +
                            x * surface_->format->BytesPerPixel;
        Uint32 value = 0;
        // Copies just the bytes of one pixel: a 3-byte pixel fills three bytes and leaves the
        // fourth at the zero set above. A cast to Uint32* could read misaligned and run into the
        // next pixel.
        std::memcpy(&value, bytes, surface_->format->BytesPerPixel);
        SDL_GetRGB(value, surface_->format, &r, &g, &b);
        return {r, g, b};
    }

private:
    SDL_Surface* surface_;
};

class ShellScreens : public ::testing::Test {
protected:
    // The variables have to be in place before run() starts the game, because SDL picks its
    // drivers when its subsystems start and the game looks up its folders from there.
    ShellScreens() {
        env.set("SDL_VIDEODRIVER", "offscreen");
        env.set("SDL_AUDIODRIVER", "dummy");
        env.set("STARFALL_DATA_DIR", folder.path().string());
        env.set("XDG_CONFIG_HOME", (folder.path() / "config").string());
        env.set("LANG", "en_GB.UTF-8");
        // LC_ALL and LC_MESSAGES take precedence over LANG, so they are given {} to let the
        // British English set above decide.
        env.set("LC_ALL", {});
        env.set("LC_MESSAGES", {});
        env.set("STARFALL_ADS", {});
    }
    // Call it before run(). Both lookup services point at one local server that gives the same
    // answer to every request, so the country doesn't depend on which service is asked. The
    // handler copies code because the server outlives this call.
    void countryIs(const std::string& code) {
        server = std::make_unique<LoopbackServer>(
            [code](const std::string&) { return LoopbackServer::answer("203.0.113.7<br>" + code + "<br>"); });
        env.set("STARFALL_IP_SERVICE_1", server->base());
        env.set("STARFALL_IP_SERVICE_2", server->base());
    }
    // Plays level 1 for the given frames with the script running, and saves the last frame.
    std::filesystem::path run(const std::string& name, int frames, Script script,
                              std::optional<bool> developmentBuild = {}) {
        // With the variable set, the pictures go to that directory instead of the test's temporary
        // folder. The name is the only thing that tells shots apart, so two runs in one test need
        // different names.
        const char* keep = std::getenv("STARFALL_SCREENSHOT_DIR");
        const auto shot = (keep ? std::filesystem::path(keep) : folder.path()) / (name + ".png");
        sdl2::GameOptions options;
        options.frames = frames;
        options.screenshot = shot;
        // The same seed for every run lets a test compare the pixels of two separate games, as the
        // banner test does.
        options.seed = 7;
        options.developmentBuild = developmentBuild;
        const int code = sdl2::runGame(options, [&](engine::World& world) {
            // The scene is registered before startLevel() asks for it at the end of this setup.
            world.registerScene(scenes::kPlayScene, scenes::buildPlayScene);
            app::spawnAppShell(world);
            auto& driver = world.create("Driver");
            driver.add<Driver>().script = script;
            // The driver is created before the level is loaded, so it has to be kept across loads
            // for its script to go on running in the play scene.
            world.keepAcrossLoads(&driver);
            scenes::startLevel(world, 1, true);
        });
        // A fatal ASSERT can't be used in a function that returns a value. The path is returned
        // even after a failed run, and the caller's loaded() check catches a missing picture.
        EXPECT_EQ(code, 0);
        return shot;
    }
    // Dereferences the instance, so a script calls it only after testing MyAds::Instance() or at a
    // frame by which the ads exist.
    static MyAds& ads(engine::World& world) { return *MyAds::Instance(world); }

    // Members are destroyed from the last to the first: the server, then the environment, then the
    // folder that the variables point into.
    TempFolder folder;
    ScopedEnvironment env;
    std::unique_ptr<LoopbackServer> server;
};

TEST_F(ShellScreens, TheConsentWindowAppearsAtTheFifthInterstitialRequest) {
    countryIs("DE");
    int requests = 0;
    bool opened = false;
    const auto shot = run("consent_window", 400, [&](engine::World& world, std::uint64_t) {
        // Makes one request per frame, only while the notice waits in FetchingUI. Once the window
        // is active, opened stops further requests, so the count ends at exactly the request that
        // opened it.
        if (!MyAds::Instance(world) || ads(world).trackingNoticeStatus() != Status::FetchingUI || opened)
            return;
        ads(world).ShowInterstitial();
        ++requests;
        opened = ads(world).GDPRWindow->activeSelf();
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(requests, 5);
    Screenshot s(shot);
    ASSERT_TRUE(s.loaded());
    // The two choices are drawn alike, on the panel, over the dimmed board.
    const Pixel allow = s.at(82, 640), refuse = s.at(307, 640);
    EXPECT_EQ(allow, refuse);
    EXPECT_GT(allow.b, allow.r);
}

TEST_F(ShellScreens, ThePrivacyPanelShowsTheStatus) {
    countryIs("US");
    const auto shot = run("privacy_panel", 200, [](engine::World& world, std::uint64_t frame) {
        // Opening at frame 150 of 200 leaves the panel about 50 frames to be drawn before the last
        // frame is saved.
        if (frame == 150) app::openPrivacyPanel(world);
    });
    Screenshot s(shot);
    ASSERT_TRUE(s.loaded());
    EXPECT_NE(s.at(270, 40), s.at(20, 20)) << "the panel plate covers the middle";
}

TEST_F(ShellScreens, TheBannerSitsBelowTheBoardAndTheCardCoversAll) {
    countryIs("US");
    const auto banner = run("banner", 300, [](engine::World& world, std::uint64_t) {
        // The request is repeated each frame until the banner reports itself shown, so a call that
        // comes too early does no harm.
        if (MyAds::Instance(world) && ads(world).isInitialized() && !ads(world).isBannerShown())
            ads(world).ShowBanner();
    });
    Screenshot b(banner);
    ASSERT_TRUE(b.loaded());
    const Pixel strip = b.at(300, 940);
    EXPECT_GT(strip.b, 40) << "the banner's plate";

    const auto card = run("interstitial", 420, [](engine::World& world, std::uint64_t frame) {
        if (frame == 250) {
            // All five requests fall in one frame, and the remaining 170 frames give the card time
            // to appear.
            for (int i = 0; i < 5; ++i) ads(world).ShowInterstitial();
        }
    });
    Screenshot c(card);
    ASSERT_TRUE(c.loaded());
    EXPECT_NE(c.at(270, 650), b.at(270, 650)) << "the card's button over the board";
}

// A release build logs nothing: neither the game, nor the back end's own pieces, before the world or after.
TEST_F(ShellScreens, AReleaseBuildWritesNothingToStderr) {
    countryIs("US");
    std::filesystem::create_directories(folder.path() / "config" / "starfall");
    // The malformed line gives the settings reader something to complain about, which the
    // development run must log.
    std::ofstream(folder.path() / "config" / "starfall" / "settings.ini") << "no such line\n";
    // The development run comes first to prove that these steps do produce messages; without it,
    // the silence of the release run would show nothing.
    for (const bool development : {true, false}) {
        CapturedStderr captured;
        // The frames step faster than the country lookup answers over loopback; a loaded machine must
        // not end the run before the ads start.
        run(
            development ? "logged" : "silent", 120,
            [](engine::World& world, std::uint64_t) {
                // Waiting is bounded: 120 frames of 20 ms give the lookup up to 2.4 s, and the
                // sleeps stop as soon as the ads are initialised.
                if (!MyAds::Instance(world) || !ads(world).isInitialized())
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            },
            development);
        const std::string text = captured.text();
        if (development) {
            EXPECT_NE(text.find("settings.ini:1: not a known 'key = value' line"), std::string::npos) << text;
            EXPECT_NE(text.find("House ads: started"), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, "");
        }
    }
}

}  // namespace
}  // namespace app_test
