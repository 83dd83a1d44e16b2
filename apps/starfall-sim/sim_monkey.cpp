// The world is built as the desktop game builds it: the scenes, the app shell, the loading scene first.
// Progress and answers are kept in one store across launches, as a device keeps them.
#include "sim_monkey.hpp"

#include <cmath>
#include <memory>
#include <sstream>

#include "app/app_shell.hpp"
#include "common/file_resource_loader.hpp"
#include "common/table_localization.hpp"
#include "headless/headless.hpp"
#include "headless/scripted_ads.hpp"
#include "monkey_checks.hpp"
#include "monkey_hand.hpp"
#include "play/AutoPlayer.hpp"
#include "scenes/flow.hpp"
#include "scenes/home_scene.hpp"
#include "state/PlaySession.hpp"

namespace sim {
namespace {

using monkey::Screen;

// Steps the real game one frame at a time under random input, checks its rules after each step and
// collects what happened in a report. A Game is one launch; runMonkey replaces it whenever the
// game asks to quit, while the store, the adverts, the hand, the checks and the counters carry on.
// In each turn input and adverts come first, then the frame, then the survey that the checks and
// Sightings read, so they judge the state that frame left behind. Time is counted in frames, not
// by a clock.
constexpr std::uint64_t kFps = 60;
// Seconds of play between two trips back to a playable screen, and how long one trip may take: the
// slowest honest way back is a fresh start through the loading scene, then a level's start-up.
constexpr int kLeastBetweenTrips = 20, kMostBetweenTrips = 120;
// 30 * 60 = 1800 frames, counted from the frame in which the trip began.
constexpr std::uint64_t kTripBound = 30 * kFps;
// A player closes an advert after a few seconds.
constexpr std::uint64_t kAdvertShown = 4 * kFps;

// One launch of the game, ready at its loading scene once constructed. The store, network and
// texts are passed on by address, so they must outlive it; runMonkey declares them before its
// game, and locals are destroyed in reverse order.
class Game {
public:
    Game(std::uint64_t seed, headless::MemoryPreferences& store, headless::ScriptedAdNetwork& network,
         platform::Localization& texts) {
        headless::Options options;
        options.seed = seed;
        options.draw = false;
        options.preferences = &store;
        options.appShell.ads = &network;
        options.appShell.localization = &texts;
        h = std::make_unique<headless::Headless>(options);
        engine::World& w = h->world();
        scenes::registerScenes(w);
        shell = app::spawnAppShell(w);
        w.loadSceneNow(scenes::kLoadingScene);
    }
    std::unique_ptr<headless::Headless> h;
    app::AppShell shell;
};

// Counts each screen, dialog and window as it opens.
class Sightings {
public:
    explicit Sightings(std::map<std::string, std::uint64_t>& reached) : reached_(reached) {}
    // True when something opened this frame, which is when the monkey changes its mind about autoplay.
    bool see(engine::World& world, const Screen& s, std::uint64_t playId) {
        // A reference, so the writes to was below update the memory that the next frame is
        // compared with.
        Seen& was = seen_;
        bool opened = edge("scene " + s.scene, s.scene != was.scene);
        was.scene = s.scene;
        // An id of 0 counts as no play. Going from 0 to 7 counts one level, staying at 7 adds
        // nothing, and a change from 7 to 8 counts another even though the scene name is the same.
        if (playId != was.playId && playId != 0) {
            const PlaySession& session = playSession(world);
            ++reached_[session.mapMode() ? "map level played" : "classic level played"];
            opened = true;
        }
        was.playId = playId;
        // The single | is deliberate: || would stop at the first true and skip the remaining rise
        // calls, leaving their old flags stale and miscounting later frames.
        opened |=
            rise("pause dialog", s.pauseOpen, was.pause) | rise("win dialog", s.winOpen, was.win) |
            rise("lose dialog", s.loseOpen, was.lose) | rise("consent window", s.consentOpen, was.consent) |
            rise("privacy panel", s.privacyOpen, was.privacy) |
            rise("settings panel", s.settingsOpen, was.settings) | rise("home menu", s.homeMenu, was.home);
        return opened;
    }
    // Forgets the last frame but not the counts, so a new launch's first scene is counted even if
    // it has the same name as the one before.
    void restart() { seen_ = {}; }

private:
    bool edge(const std::string& name, bool happened) {
        if (happened) ++reached_[name];
        return happened;
    }
    // Counts only the change from closed to open; a dialog that stays open for 100 frames counts
    // once. The flag is stored on every call, so closing and reopening counts again.
    bool rise(const char* name, bool now, bool& was) {
        const bool opened = now && !was;
        was = now;
        return edge(name, opened);
    }
    struct Seen {
        std::string scene;
        std::uint64_t playId = 0;
        bool pause = false, win = false, lose = false, consent = false, privacy = false, settings = false,
             home = false;
    };
    std::map<std::string, std::uint64_t>& reached_;
    Seen seen_;
};

}  // namespace

MonkeyReport runMonkey(double seconds, std::uint64_t seed) {
    MonkeyReport report;
    report.seed = seed;
    // Rounds to the nearest frame: 1.5 s becomes 90 frames, and a time under half a frame becomes
    // 0, so the loop does not run.
    const auto frames = static_cast<std::uint64_t>(std::llround(seconds * double(kFps)));
    headless::MemoryPreferences store;
    headless::ScriptedAdNetwork network;
    FileResourceLoader resources(findResourceFolder({}, {STARFALL_RESOURCE_DIR}).value_or("Resources"));
    headless::RecordingLog textErrors;
    TableLocalization texts(resources, "en", textErrors);
    monkey::Hand hand(seed);
    monkey::Checks checks;
    Sightings sightings(report.reached);

    auto game = std::make_unique<Game>(seed, store, network, texts);
    report.launches = 1;
    std::uint64_t nextTrip = kFps * std::uint64_t(kLeastBetweenTrips + hand.below(kMostBetweenTrips));
    std::optional<std::uint64_t> tripSince;
    std::uint64_t advertSince = 0;
    monkey::Hand::Mood mood = monkey::Hand::Mood::Normal;
    const char* windowBefore = nullptr;  // the window open as the frame began, if any

    // Keeps the first failure only. The frame counter has already been raised when this is called,
    // so failedFrame counts from 1.
    auto fail = [&](std::string what) {
        if (report.failure) return;
        report.failure = std::move(what);
        report.failedFrame = report.frames;
    };
    while (report.frames < frames && !report.failure) {
        // Fetched anew each turn because a quit replaces the game; neither reference may be used
        // after game.reset() below.
        headless::Headless& h = *game->h;
        engine::World& w = h.world();
        // A trip starts once and stays open over many frames; until it ends, recover takes the
        // place of the random act.
        if (!tripSince && report.frames >= nextTrip) {
            tripSince = report.frames;
            hand.letGo();
        }
        if (tripSince) {
            hand.recover(h, game->shell);
        } else {
            hand.act(h, game->shell, mood);
        }
        network.deliver();
        // Without an advert this moves along with the frame counter, so the difference below is
        // how long the current one has been showing: it is closed after more than 240 frames.
        if (!network.interstitialShowing()) advertSince = report.frames;
        if (report.frames - advertSince > kAdvertShown) network.closeInterstitial();
        h.run(1);
        ++report.frames;

        const Screen screen = monkey::survey(w, game->shell, false);
        // All four checks run on every frame, and when several break at once the earliest in this
        // order is reported.
        if (auto broken = checks.board(w, screen)) fail("pieces: " + *broken);
        if (auto broken = checks.time(w, screen)) fail("time scale: " + *broken);
        if (auto broken = checks.clock(w, screen)) fail("level clock: " + *broken);
        if (auto broken = checks.destroyed(w)) fail("destroyed objects: " + *broken);
        // The settings are drawn again only when something opened, so one mood lasts until the
        // next scene, level or dialog.
        if (sightings.see(w, screen, screen.playScene)) {
            // Half the levels are played by the autoplayer, while the monkey only now and then interferes;
            // on the others it swaps at its own pace or in a frenzy.
            AutoPlaySettings& autoplay = autoPlaySettings(w);
            autoplay.on = hand.coin(0.5);
            autoplay.player = autoplay::thinkingFor(autoplay::expertPlayer(), 0.5f);
            autoplay.answersDialogs = hand.coin(0.5);
            using Mood = monkey::Hand::Mood;
            // An AutoPlayer present in the world always means Calm; only without one does a coin
            // choose between the other two.
            mood = w.firstOfType<AutoPlayer>() ? Mood::Calm : hand.coin(0.5) ? Mood::Frantic : Mood::Normal;
        }
        for (const auto& [level, line] : h.log.lines) {
            if (level != platform::LogLevel::Error) continue;
            if (report.errorLines++ == 0) report.firstError = line;
        }
        // Emptied every frame, otherwise the same error lines would be counted again on the next.
        h.log.lines.clear();
        const char* windowNow = screen.privacyOpen    ? "privacy panel"
                                : screen.consentOpen  ? "consent window"
                                : screen.settingsOpen ? "settings panel"
                                                      : nullptr;

        if (tripSince) {
            // The next trip is timed from the arrival, not from the start of this one, so a slow
            // trip does not shorten the random play after it.
            if (monkey::playable(w, screen)) {
                ++checks.wayBack;
                tripSince.reset();
                nextTrip =
                    report.frames + kFps * std::uint64_t(kLeastBetweenTrips + hand.below(kMostBetweenTrips));
            } else if (report.frames - *tripSince > kTripBound) {
                fail("way back: no playable screen " + std::to_string(kTripBound / kFps) +
                     " s after the trip began, in " + screen.scene +
                     (screen.pauseOpen ? " (pause dialog)" : "") + (screen.winOpen ? " (win dialog)" : "") +
                     (screen.loseOpen ? " (lose dialog)" : "") +
                     (screen.consentOpen ? " (consent window)" : "") +
                     (screen.privacyOpen ? " (privacy panel)" : ""));
            }
        }
        if (h.device.quitRequested && !report.failure) {
            // Uses the window open before this frame, since the key that quits may have changed
            // what is open by its end.
            ++report.reached[windowBefore ? std::string("quit with the ") + windowBefore + " open" : "quit"];
            // The old launch is destroyed first; assigning directly would build the new one while
            // the old still existed on the same store.
            game.reset();
            // Launches run on seed, seed + 1, seed + 2 and so on, so they differ from each other
            // yet repeat with the same starting seed.
            game = std::make_unique<Game>(seed + std::uint64_t(report.launches), store, network, texts);
            ++report.launches;
            hand.reset();
            sightings.restart();
            windowNow = nullptr;
        }
        windowBefore = windowNow;
    }
    report.checks = {{"pieces name their own cell", checks.cellsNamed},
                     {"live pieces held by one cell", checks.piecesHeld},
                     {"resting pieces at their cell", checks.restingPlaced},
                     {"time scale 0 only under a pausing dialog", checks.timeScale},
                     {"level clock held under a pausing window", checks.clockHeld},
                     {"no destroyed object used", checks.destroyedUse},
                     {"way back to a playable screen", checks.wayBack}};
    const monkey::Gestures& g = hand.made;
    report.gestures = {{"taps", g.taps},         {"swaps", g.swaps}, {"swipes", g.swipes},
                       {"anywhere", g.anywhere}, {"backs", g.backs}, {"waits", g.waits}};
    return report;
}

std::string formatMonkey(const MonkeyReport& r) {
    std::ostringstream out;
    out << "monkey seed " << r.seed << ": " << r.frames << " frames (" << r.frames / kFps
        << " s of game time), " << r.launches << " launches\n";
    out << "checks:\n";
    for (const auto& [name, n] : r.checks) out << "  " << name << ": " << n << "\n";
    out << "reached:\n";
    for (const auto& [name, n] : r.reached) out << "  " << name << ": " << n << "\n";
    out << "gestures:";
    for (const auto& [name, n] : r.gestures) out << " " << name << " " << n;
    out << "\nerror lines logged: " << r.errorLines;
    if (r.errorLines) out << " (first: " << r.firstError << ")";
    out << "\n";
    if (r.failure) {
        // Rounds up to whole seconds so that the repeated run reaches the failure: frame 601 gives
        // 660 / 60 = 11 s, while frame 600 gives 10.
        out << "FAILED at frame " << r.failedFrame << ": " << *r.failure << "\n"
            << "reproduce: starfall-sim monkey --seconds " << (r.failedFrame + kFps - 1) / kFps << " --seed "
            << r.seed << "\n";
    } else {
        out << "passed\n";
    }
    return out.str();
}

}  // namespace sim
