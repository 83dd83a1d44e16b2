// Builds the SDL platform services and steps the world in fixed 1/60 s steps, drawing once per frame.
#include "sdl2/game_loop.hpp"

#include <SDL.h>
#include <malloc.h>
#ifdef __EMSCRIPTEN__
#include "web/browser_loop.hpp"
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <future>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#include "common/data_folder_lock.hpp"
#include "common/file_resource_loader.hpp"
#include "common/scripted_input.hpp"
#include "common/sqlite_preference_storage.hpp"
#include "common/user_data_folder.hpp"
#include "common/worker_threads.hpp"
#include "desktop_app_shell.hpp"
#include "engine/log.hpp"
#include "sdl_audio.hpp"
#include "sdl_device.hpp"
#include "sdl_input.hpp"
#include "sdl_renderer.hpp"
#include "warm_memory.hpp"
#include "window_placement.hpp"

namespace sdl2 {
namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kMostStepsPerFrame = 5;
// Real time this close to a whole step counts as one, so a frame that wakes a little early does not
// skip its step and then catch up with two.
constexpr double kStepSlack = 0.002;
constexpr int kPausedWaitMs = 100;

// SDL, up for as long as this lives.
class SdlLibraries {
public:
    SdlLibraries() {
        allocateSdlMemoryHere();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
        }
    }
    ~SdlLibraries() { SDL_Quit(); }
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
};

// The process's log goes to sink for as long as this lives.
class LogScope {
public:
    explicit LogScope(platform::LogSink& sink) : previous_(engine::log::setSink(&sink)) {}
    ~LogScope() { engine::log::setSink(previous_); }
    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;

private:
    platform::LogSink* previous_;
};

// Says so on the terminal and, where there is a display, in a box the player has to close.
void refuseSecondCopy(const std::filesystem::path& folder) {
    const std::string message =
        "Starfall is already running on the data folder " + folder.string() +
        ". Close the other copy first: two copies would overwrite each other's progress.";
    std::fprintf(stderr, "starfall: %s\n", message.c_str());
    const auto driver = environment("SDL_VIDEODRIVER");
    if (driver == "offscreen" || driver == "dummy") return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Starfall", message.c_str(), nullptr);
}

double now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The events of an input script file; nothing, with the reason in error, when it cannot be used.
std::optional<std::vector<ScriptedInput::Event>> readInputScript(const std::filesystem::path& file,
                                                                 std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the input script " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto events = ScriptedInput::parse(text.str(), error);
    if (!events) error = file.string() + ": " + error;
    return events;
}

// What the game opens before its first frame besides the window (its store, its app shell) takes a
// millisecond or more each and waits on none of the others, so each is made on a thread of its own where the
// build has threads; the value is there once asked for.
template <typename Make>
auto madeMeanwhile(Make make) {
    return std::async(kWorkerThreads ? std::launch::async : std::launch::deferred, std::move(make));
}

std::uint64_t freshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

class Loop {
public:
    Loop(engine::World& world, SdlRenderer& renderer, SdlInput& input, SdlAudio& audio, SdlDevice& device,
         SqlitePreferenceStorage& preferences, ScriptedInput& script, bool scripted, bool timings,
         std::optional<WindowPlacement> placement)
        : world_(world),
          renderer_(renderer),
          input_(input),
          audio_(audio),
          device_(device),
          preferences_(preferences),
          script_(script),
          scripted_(scripted),
          timings_(timings),
          placement_(placement) {}

    void runSteps(int steps) {
        for (int i = 0; i < steps && !device_.quitRequested(); ++i) {
            pump();
            step(true);
            audio_.update();
        }
    }

    // Keeps where the window is for the next start, when this run remembers it at all.
    void rememberPlacement() {
        if (placement_) preferences_.save(placementEntries(placementOf(renderer_.window(), *placement_)));
    }

    // Whether a shot failed to save, which fails the run.
    bool shotFailed() const { return shotFailed_; }

    void reportTimings() const {
        if (timings_)
            std::printf("longest step %.2f ms (step %llu) over %llu steps\n", longestStep_ * 1000, longestAt_,
                        steps_);
    }

    // The first step is owed at once, so the first frame is shown without waiting a frame's time.
    void runPaced() {
        previous_ = now();
        owed_ = kStep;
        double nextFrame = previous_;
        while (!device_.quitRequested()) {
            if (!paceFrame()) {
                SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
                // Time away is not caught up on.
                previous_ = nextFrame = now();
                owed_ = 0;
                continue;
            }
            waitForNextFrame(nextFrame);
        }
    }

#ifdef __EMSCRIPTEN__
    // The page paces the frames; a hidden page gets none, so time away is not caught up on either.
    [[noreturn]] void runInBrowser() {
        previous_ = now();
        owed_ = kStep;
        web::runEveryFrame(
            [this] {
                if (!paceFrame()) {
                    previous_ = now();
                    owed_ = 0;
                }
            },
            [this] { preferences_.flush(); });
    }
#endif

private:
    // Takes the events and runs the steps real time owes; false, with nothing run, while the game is paused.
    bool paceFrame() {
        pump();
        if (paused()) {
            audio_.setPaused(true);
            return false;
        }
        audio_.setPaused(false);
        const double t = now();
        owed_ += t - previous_;
        previous_ = t;
        int steps = static_cast<int>((owed_ + kStepSlack) / kStep);
        if (steps > kMostStepsPerFrame) {
            steps = kMostStepsPerFrame;
            owed_ = 0;
        } else {
            owed_ -= steps * kStep;
        }
        for (int i = 0; i < steps && !device_.quitRequested(); ++i) step(i + 1 == steps);
        audio_.update();
        return true;
    }

    // One step; a frame the script photographs is always drawn, and read back alone.
    void step(bool draw) {
        const std::uint64_t frame = world_.time().frameCount + 1;
        const double start = now();
        const bool shot = script_.hasShotAt(frame);
        if (shot) renderer_.captureNextFrame();
        world_.step(static_cast<float>(kStep), draw || shot);
        preferences_.poll();
        if (timings_ && draw && !firstShown_) {
            firstShown_ = true;
            std::printf("first frame shown\n");
            std::fflush(stdout);
        }
        if (draw) input_.findGamepads();
        if (timings_) {
            ++steps_;
            if (now() - start > longestStep_) {
                longestStep_ = now() - start;
                longestAt_ = steps_;
            }
        }
        for (const auto& command : script_.takeCommands(frame)) {
            if (command.action == ScriptedInput::Action::Quit) {
                device_.quit();
            } else if (!renderer_.saveCapturedFrame(command.path)) {
                shotFailed_ = true;
            }
        }
    }

    void pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            track(event);
            input_.handle(event);
        }
        if (input_.takeFullscreenToggle()) {
            if (placement_) placement_ = placementOf(renderer_.window(), *placement_);
            toggleFullscreen(renderer_.window());
            renderer_.invalidate();
        }
    }

    void track(const SDL_Event& event) {
        // A script stands in for the devices, but closing the window still ends the run.
        if (event.type == SDL_QUIT && scripted_) device_.quit();
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
            renderer_.invalidate();
        if (event.type == SDL_APP_WILLENTERBACKGROUND) hide();
        if (event.type == SDL_APP_DIDENTERFOREGROUND) hidden_ = false;
        if (event.type != SDL_WINDOWEVENT) return;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED: hide(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                hidden_ = false;
                renderer_.invalidate();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: renderer_.invalidate(); break;
        }
    }

    // A phone may end an app in the background without another word, so its saves go to disk first.
    void hide() {
        hidden_ = true;
        preferences_.flush();
    }

    bool paused() const { return hidden_ && !device_.runInBackground(); }

    // Sleeps to the next frame of the target rate, which keeps the processor idle between frames.
    void waitForNextFrame(double& nextFrame) const {
        const double period = 1.0 / device_.targetFrameRate();
        nextFrame += period;
        const double wait = nextFrame - now();
        if (wait > 0) {
            SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000)));
        } else if (wait < -period) {
            // Far behind: start the schedule again instead of rushing frames out.
            nextFrame = now();
        }
    }

    engine::World& world_;
    SdlRenderer& renderer_;
    SdlInput& input_;
    SdlAudio& audio_;
    SdlDevice& device_;
    SqlitePreferenceStorage& preferences_;
    ScriptedInput& script_;
    bool scripted_;
    bool hidden_ = false;
    bool shotFailed_ = false;
    bool timings_;
    std::optional<WindowPlacement> placement_;  // the last windowed placement; none when not remembered
    bool firstShown_ = false;
    double previous_ = 0, owed_ = 0;  // when the last frame ran, and the real time not yet stepped
    double longestStep_ = 0;
    unsigned long long steps_ = 0, longestAt_ = 0;
};

}  // namespace

int runGame(const GameOptions& options, const std::function<void(engine::World&)>& setup) {
    const auto resources = findResourceFolder(runningExecutable(options.executable),
                                              {STARFALL_RESOURCE_DIR, STARFALL_INSTALLED_RESOURCE_DIR});
    // What stops the game before it runs is said whatever the build.
    platform::LogSink& fatal = engine::log::standardError();
    if (!resources) {
        fatal.write(platform::LogLevel::Error,
                    std::string("Cannot find the game's Resources folder (looked in $STARFALL_RESOURCES, ") +
                        STARFALL_RESOURCE_DIR + ", " + STARFALL_INSTALLED_RESOURCE_DIR +
                        " and beside the program); set STARFALL_RESOURCES to it");
        return 1;
    }
    // Every thread allocates from the one heap: a thread's own arena keeps what it frees, and the picture
    // thread's alone held megabytes of rasters long since handed over and dropped. Pictures of a quarter
    // megabyte and more are mapped apart and given back when freed; left to itself, the allocator raises that
    // bound as they come and go, and their freed space stays in the heap, resident.
#ifndef __EMSCRIPTEN__
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
    ScriptedInput scripted;
    if (options.inputScript) {
        std::string error;
        const auto events = readInputScript(*options.inputScript, error);
        if (!events) {
            fatal.write(platform::LogLevel::Error, error);
            return 2;
        }
        for (const auto& e : *events) scripted.add(e);
    }
    // Every piece of the back end logs through the game's log, which a release build keeps silent from
    // the first line on.
    platform::LogSink& log = engine::log::current();
    const bool development = options.developmentBuild.value_or(STARFALL_DEVELOPMENT_BUILD);
    platform::LogSink& gameLog = development ? engine::log::standardError() : engine::log::silent();
    const LogScope scope(gameLog);
    const DataFolderLock folderLock(preferenceFile().parent_path());
    if (folderLock.heldElsewhere()) {
        refuseSecondCopy(preferenceFile().parent_path());
        return 3;
    }
    try {
        FileResourceLoader files(*resources);
        auto opening = madeMeanwhile(
            [&log] { return std::make_unique<SqlitePreferenceStorage>(preferenceFile(), log); });
        auto shellMaking = madeMeanwhile([&files, &log, development] {
            return std::make_unique<DesktopAppShell>(files, log, development);
        });
        SdlLibraries libraries;
        SdlRenderer renderer(files, *resources, options.windowWidth, options.windowHeight, log);
        const std::unique_ptr<SqlitePreferenceStorage> store = opening.get();
        SqlitePreferenceStorage& preferences = *store;
        // A player's window comes back where they left it; a run that is a test or a tool opens as told.
        std::optional<WindowPlacement> placement;
#ifdef __EMSCRIPTEN__
        // In a browser the page sizes the canvas, not a remembered window.
        const bool remembersPlacement = false;
#else
        const bool remembersPlacement = !options.frames && !options.inputScript && !options.windowGiven;
#endif
        if (remembersPlacement) {
            placement = storedPlacement(preferences.loadAll(),
                                        {options.windowWidth, options.windowHeight, {}, {}, false});
            applyPlacement(renderer.window(), *placement);
        }
        SdlInput input(renderer);
        SdlAudio audio(*resources, log);
        SdlDevice device(renderer, log, development);
        platform::InputSource* pointer =
            options.inputScript ? static_cast<platform::InputSource*>(&scripted) : &input;
        const std::unique_ptr<DesktopAppShell> shell = shellMaking.get();
        DesktopAppShell& appShell = *shell;
        platform::Services services;
        services.renderer = &renderer;
        services.input = pointer;
        services.audio = &audio;
        services.preferences = &preferences;
        services.resources = &files;
        services.log = &gameLog;
        services.device = &device;
        services.textMetrics = renderer.textMetrics();
        services.appShell = appShell.services();
        // The house adverts sit between the game and the window: drawn over its frames, taking their presses.
        std::optional<HouseAdsInput> adsInput;
        std::optional<HouseAdsRenderer> adsRenderer;
        if (auto* ads = appShell.houseAds()) {
            ads->measureTextsWith(renderer.textMetrics());
            services.input = &adsInput.emplace(*pointer, *ads);
            services.renderer = &adsRenderer.emplace(renderer, *ads);
        }
        const std::uint64_t seed = options.seed.value_or(freshSeed());
        log.write(platform::LogLevel::Info, "Seed " + std::to_string(seed) + " (repeat it with --seed)");
        engine::World world(services, seed);
        setup(world);
        renderer.drawWholeFrames(options.fullRedraw);
        Loop loop(world, renderer, input, audio, device, preferences, scripted,
                  options.inputScript.has_value(), options.timings, placement);
        if (options.frames) {
            loop.runSteps(*options.frames);
        } else {
#ifdef __EMSCRIPTEN__
            loop.runInBrowser();
#else
            loop.runPaced();
#endif
        }
        loop.rememberPlacement();
        loop.reportTimings();
        if (options.screenshot && !renderer.saveShownFrame(*options.screenshot)) return 1;
        return loop.shotFailed() ? 1 : 0;
    } catch (const std::exception& e) {
        fatal.write(platform::LogLevel::Error, e.what());
        return 1;
    }
}

}  // namespace sdl2
