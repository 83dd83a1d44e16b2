// Runs the built game with no display, then checks its exit code, its screenshot and its data folder.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "starfall-e2e-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Release builds switch the game's log off, so its lines can be read only from development builds.
constexpr bool kGameLogs = STARFALL_GAME_LOGS;

void expectLogged(const Outcome& run, const std::string& line) {
    if (kGameLogs) {
        EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
    }
}

struct Running {
    pid_t pid = -1;
    fs::path outputFile;
};

// Starts starfall offscreen with the given data folder and extra variables; the rest of the environment is
// kept. Its output goes to a file of the given name in the data folder.
Running startStarfall(const fs::path& dataFolder, std::vector<std::string> arguments,
                      const std::map<std::string, std::string>& extra = {},
                      const std::string& outputName = "output.txt") {
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // The GL drivers SDL loads leak at exit and are unloaded by then, so their leaks cannot be
    // suppressed by name; memory errors are still caught in sanitized builds.
    const std::string sanitizerOptions = (sanitizer ? std::string(sanitizer) + ":" : "") + "detect_leaks=0";
    std::map<std::string, std::string> overrides = {{"SDL_VIDEODRIVER", "offscreen"},
                                                    {"SDL_AUDIODRIVER", "dummy"},
                                                    {"STARFALL_DATA_DIR", dataFolder.string()},
                                                    {"ASAN_OPTIONS", sanitizerOptions}};
    overrides.insert(extra.begin(), extra.end());
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        if (!overrides.contains(line.substr(0, line.find('=')))) environment.push_back(line);
    }
    for (const auto& [name, value] : overrides) environment.push_back(name + "=" + value);
    arguments.insert(arguments.begin(), STARFALL_EXECUTABLE);

    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (auto& s : strings) result.push_back(s.data());
        result.push_back(nullptr);
        return result;
    };
    std::vector<char*> argv = pointers(arguments), envp = pointers(environment);
    Running running;
    running.outputFile = dataFolder / outputName;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, running.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&running.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        running.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return running;
}

Outcome finish(const Running& running) {
    Outcome run;
    if (running.pid <= 0) return run;
    int status = 0;
    waitpid(running.pid, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    std::ifstream in(running.outputFile);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

Outcome runStarfall(const fs::path& dataFolder, std::vector<std::string> arguments,
                    const std::map<std::string, std::string>& extra = {}) {
    return finish(startStarfall(dataFolder, std::move(arguments), extra));
}

struct Picture {
    int width = 0, height = 0;
    std::vector<Uint32> pixels;  // RGB, alpha ignored
};

Picture loadPicture(const fs::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return picture;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return picture;
    picture.width = rgb->w;
    picture.height = rgb->h;
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch);
        for (int x = 0; x < rgb->w; ++x) picture.pixels.push_back(row[x] & 0xffffff);
    }
    SDL_FreeSurface(rgb);
    return picture;
}

// A drawn scene has gradients, anti-aliased edges and text, so thousands of colours and no dominant one.
void expectSceneDrawn(const Picture& picture) {
    std::map<Uint32, int> counts;
    for (Uint32 pixel : picture.pixels) ++counts[pixel];
    const int commonest = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->second;
    EXPECT_GT(counts.size(), 1000u);
    EXPECT_LT(commonest, static_cast<int>(picture.pixels.size() / 10));
}

TEST(Starfall, DrawsTheLoadingSceneWithNoDisplay) {
    ScratchFolder folder;
    const fs::path shot = folder.path() / "shot.png";
    const Outcome run = runStarfall(folder.path(), {"--screenshot", shot.string(), "--frames", "120"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const Picture picture = loadPicture(shot);
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    expectSceneDrawn(picture);
}

// The share of an edge strip, four pixels deep, that is one flat colour.
double flatShare(const Picture& picture, int edge, Uint32 colour) {
    constexpr int kDepth = 4;
    int flat = 0, all = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool inStrip = edge == 0   ? x < kDepth
                                 : edge == 1 ? x >= picture.width - kDepth
                                 : edge == 2 ? y < kDepth
                                             : y >= picture.height - kDepth;
            if (!inStrip) continue;
            ++all;
            flat += picture.pixels[static_cast<std::size_t>(y * picture.width + x)] == colour;
        }
    }
    return all ? static_cast<double>(flat) / all : 1;
}

struct WindowShape {
    const char* name;
    const char* window;
    int width, height;
    const char* scene;  // a --play argument, or empty for the home screen
    int frames;
};

class WindowShapes : public ::testing::TestWithParam<WindowShape> {};

// No bars: the picture fills the whole window, and no edge is a strip of the clear colour or of black.
TEST_P(WindowShapes, FillTheWholeWindowWithNoBars) {
    const WindowShape& c = GetParam();
    ScratchFolder folder;
    const fs::path shot = folder.path() / "shot.png";
    std::vector<std::string> arguments{"--window",     c.window,      "--seed",   "3",
                                       "--screenshot", shot.string(), "--frames", std::to_string(c.frames)};
    if (*c.scene) arguments.insert(arguments.end(), {"--play", c.scene});
    const Outcome run = runStarfall(folder.path(), arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture picture = loadPicture(shot);
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    expectSceneDrawn(picture);
    constexpr Uint32 kClear = (15u << 16) | (13u << 8) | 41u;  // the scenes' camera background
    for (int edge = 0; edge < 4; ++edge) {
        for (const Uint32 flat : {kClear, 0u})
            EXPECT_LT(flatShare(picture, edge, flat), 0.5) << "edge " << edge;
    }
}

// A pixel's brightness, 0 to 255.
int luma(Uint32 rgb) {
    return static_cast<int>((299 * ((rgb >> 16) & 0xff) + 587 * ((rgb >> 8) & 0xff) + 114 * (rgb & 0xff)) /
                            1000);
}

// A press and release at a point of the 540 x 960 design, on a window of the shape given: the game shrinks
// what it fits on a narrower window about that object's origin, at world height originY (units of 75 pixels).
std::string tapAt(int frame, float x, float y, float originY, const WindowShape& shape) {
    const float fit = std::min(
        1.0f, (static_cast<float>(shape.width) / static_cast<float>(shape.height)) / (540.0f / 960.0f));
    const float worldX = (x - 270) / 75 * fit, worldY = originY + ((480 - y) / 75 - originY) * fit;
    return std::to_string(frame) + " press " + std::to_string(std::lround(270 + worldX * 75)) + " " +
           std::to_string(std::lround(480 - worldY * 75)) + "\n" + std::to_string(frame + 2) + " release\n";
}

// Runs a scripted session at the shape's window and loads the pictures it saved, by name.
std::map<std::string, Picture> shotsOf(const WindowShape& shape, const std::vector<std::string>& arguments,
                                       const std::string& steps,
                                       const std::vector<std::pair<int, std::string>>& shots) {
    ScratchFolder folder;
    const fs::path script = folder.path() / "session.txt";
    std::ofstream input(script);
    input << steps;
    int last = 0;
    for (const auto& [frame, name] : shots) {
        input << frame << " shot " << (folder.path() / (name + ".png")).string() << "\n";
        last = std::max(last, frame);
    }
    input << last + 1 << " quit\n";
    input.close();
    std::vector<std::string> all{"--window", shape.window, "--seed", "3", "--input", script.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const Outcome run = runStarfall(folder.path(), all, {{"STARFALL_ADS", "off"}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::map<std::string, Picture> pictures;
    for (const auto& [frame, name] : shots) pictures[name] = loadPicture(folder.path() / (name + ".png"));
    return pictures;
}

// A panel shown over a still screen: along every edge of the window, a band as deep as a fiftieth of its
// width shows only the screen beneath, darkened. A panel's frame in the band, or a band the shade does not
// reach, leaves pixels as bright as before or brighter.
void expectShadedToTheEdges(const Picture& before, const Picture& after, const char* what) {
    ASSERT_EQ(before.pixels.size(), after.pixels.size()) << what;
    const int depth = std::max(4, before.width / 50);
    const char* names[] = {"left", "right", "top", "bottom"};
    for (int edge = 0; edge < 4; ++edge) {
        int seen = 0, darkened = 0, band = 0;
        for (int y = 0; y < before.height; ++y) {
            for (int x = 0; x < before.width; ++x) {
                const bool inBand = edge == 0   ? x < depth
                                    : edge == 1 ? x >= before.width - depth
                                    : edge == 2 ? y < depth
                                                : y >= before.height - depth;
                if (!inBand) continue;
                ++band;
                const auto at = static_cast<std::size_t>(y * before.width + x);
                const int was = luma(before.pixels[at]), now = luma(after.pixels[at]);
                if (was < 6) continue;  // black shows no shade
                ++seen;
                darkened += 100 * now <= 55 * was + 200;
            }
        }
        SCOPED_TRACE(std::string(what) + ", " + names[edge] + " edge");
        ASSERT_GT(seen, band / 2) << "too dark beneath to tell";
        EXPECT_GE(darkened, seen * 97 / 100) << darkened << " of " << seen << " pixels darkened";
    }
}

// The columns, within the middle of the window, where two pictures differ in the rows given (design pixels).
std::pair<int, int> differingColumns(const Picture& a, const Picture& b, float fromY, float toY,
                                     float halfWidth) {
    const float perDesignPixel = static_cast<float>(a.height) / 960;
    const int middle = a.width / 2, reach = static_cast<int>(halfWidth * perDesignPixel);
    int left = a.width, right = -1;
    for (int y = static_cast<int>(fromY * perDesignPixel); y < static_cast<int>(toY * perDesignPixel); ++y) {
        for (int x = std::max(0, middle - reach); x < std::min(a.width, middle + reach); ++x) {
            const auto at = static_cast<std::size_t>(y * a.width + x);
            if (std::abs(luma(a.pixels[at]) - luma(b.pixels[at])) > 24) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

// The window shapes of a phone, a tall phone, a tablet and a desktop, each from its home screen.
const WindowShape kPhone{"PhoneHome", "540x960", 540, 960, "", 400};
const WindowShape kTallPhone{"TallPhoneHome", "1080x2340", 1080, 2340, "", 400};
const WindowShape kTablet{"TabletHome", "768x1024", 768, 1024, "", 400};
const WindowShape kDesktop{"DesktopHome", "1280x720", 1280, 720, "", 400};

// Runs through the screens once per window shape.
class ScreensOnWindowShapes : public ::testing::TestWithParam<WindowShape> {};

// The world map turned to each page, the home menu over it, and the menu's settings and privacy panels.
TEST_P(ScreensOnWindowShapes, WorldPagesAreCentredAndTheMenusPanelsShadeTheWholeWindow) {
    const WindowShape& c = GetParam();
    std::string steps = tapAt(270, 270, 457, 0, c);  // the map button of the home menu
    for (const int at : {302, 352}) {
        steps += std::to_string(at) + " press 270 300\n" + std::to_string(at + 2) + " move 150 300\n" +
                 std::to_string(at + 4) + " release\n";
    }
    steps +=
        "402 back\n" + tapAt(432, 82, 720, 0, c) + tapAt(462, 270, 619, 0, c) + tapAt(492, 158, 720, 0, c);
    auto shots = shotsOf(c, {}, steps,
                         {{300, "world-1"},
                          {350, "world-2"},
                          {400, "world-3"},
                          {430, "menu"},
                          {460, "settings"},
                          {490, "menu-again"},
                          {520, "privacy"}});
    for (const auto& [name, picture] : shots) ASSERT_EQ(picture.width, c.width) << name;
    expectShadedToTheEdges(shots["menu"], shots["settings"], "settings");
    expectShadedToTheEdges(shots["menu-again"], shots["privacy"], "privacy");

    // Where two pages' pictures differ lies around both: when each sits in the middle, so does that.
    const float fit =
        std::min(1.0f, (static_cast<float>(c.width) / static_cast<float>(c.height)) / (540.0f / 960.0f));
    const float pictureY = 480 + 0.5f * 75 * fit, reach = 1.5f * 75 * fit;
    for (const auto& [one, other] :
         {std::pair{"world-1", "world-2"}, {"world-2", "world-3"}, {"world-1", "world-3"}}) {
        SCOPED_TRACE(std::string(one) + " and " + other);
        const auto [left, right] =
            differingColumns(shots[one], shots[other], pictureY - reach, pictureY + reach, 2.5f * 75 * fit);
        ASSERT_LT(left, right) << "the pages' pictures differ";
        EXPECT_NEAR((left + right) / 2.0, c.width / 2.0, c.width * 0.01);
    }
}

// A level paused once its board has filled: the dialog keeps its margins and shades the whole window.
TEST_P(ScreensOnWindowShapes, ThePauseDialogKeepsItsMarginsAndShadesTheWholeWindow) {
    const WindowShape& c = GetParam();
    auto shots =
        shotsOf(c, {"--play", "1"}, tapAt(301, 476, 79, 5.35f, c), {{300, "playing"}, {340, "paused"}});
    expectShadedToTheEdges(shots["playing"], shots["paused"], "pause dialog");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WindowShapes,
    ::testing::Values(kPhone, WindowShape{"PhonePlay", "540x960", 540, 960, "5", 330}, kTallPhone,
                      WindowShape{"TallPhonePlay", "1080x2340", 1080, 2340, "5", 330}, kTablet,
                      WindowShape{"TabletPlay", "768x1024", 768, 1024, "5", 330}, kDesktop,
                      WindowShape{"DesktopPlay", "1280x720", 1280, 720, "5", 330},
                      WindowShape{"SquarePlay", "800x800", 800, 800, "5", 330}),
    [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Shapes, ScreensOnWindowShapes,
                         ::testing::Values(kPhone, kTallPhone, kTablet, kDesktop),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Starfall, TheSameSeedDrawsTheSameFrame) {
    ScratchFolder folder;
    auto shotWithSeed = [&](const std::string& seed) {
        const fs::path shot = folder.path() / ("shot-" + seed + ".png");
        const Outcome run =
            runStarfall(folder.path(), {"--seed", seed, "--screenshot", shot.string(), "--frames", "300"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return loadPicture(shot).pixels;
    };
    const auto first = shotWithSeed("11");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, shotWithSeed("11"));
    EXPECT_NE(first, shotWithSeed("12"));
}

TEST(Starfall, StartsWhenThePreferencesFileIsGarbage) {
    ScratchFolder folder;
    const std::string garbage(4096, '\x5a');
    std::ofstream(folder.path() / "preferences.db", std::ios::binary) << garbage;
    const Outcome run = runStarfall(folder.path(), {"--frames", "30"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<fs::path> setAside;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with("preferences.db.corrupt-"))
            setAside.push_back(entry.path());
    }
    ASSERT_EQ(setAside.size(), 1u) << run.output;
    std::ifstream in(setAside.front(), std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);
    EXPECT_TRUE(fs::exists(folder.path() / "preferences.db"));
}

TEST(Starfall, AScriptedPauseAndMusicSwitchAreStoredForTheNextRun) {
    ScratchFolder folder;
    const fs::path script = folder.path() / "input.txt";
    // The pause button sits at the top right of the 540 x 960 screen, the music switch on the pause panel.
    std::ofstream(script) << "360 press 476 79\n362 release\n400 press 322 405\n402 release\n";
    const fs::path shot = folder.path() / "paused.png";
    const Outcome played =
        runStarfall(folder.path(), {"--play", "1", "--seed", "3", "--input", script.string(), "--screenshot",
                                    shot.string(), "--frames", "420"});
    ASSERT_EQ(played.exitCode, 0) << played.output;
    expectLogged(played, "MusicOFF");
    expectSceneDrawn(loadPicture(shot));

    const Outcome next = runStarfall(folder.path(), {"--play", "1", "--frames", "5"});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    expectLogged(next, "musicStatus=OFF");
}

// Whether some process holds the data folder's lock file.
bool folderHeld(const fs::path& folder) {
    const int fd = open((folder / "starfall.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

TEST(Starfall, ASecondCopyOnTheSameDataFolderIsRefusedAndTheFirstKeepsItsProgress) {
    ScratchFolder folder;
    const fs::path script = folder.path() / "input.txt";
    std::ofstream(script) << "360 press 476 79\n362 release\n400 press 322 405\n402 release\n";
    ASSERT_EQ(
        runStarfall(folder.path(), {"--play", "1", "--input", script.string(), "--frames", "420"}).exitCode,
        0);  // the music switched off, as the first copy's own progress

    const fs::path quitLater = folder.path() / "quit.txt";
    std::ofstream(quitLater) << "1200 quit\n";  // twenty seconds of real time, ended by the script
    const Running first = startStarfall(folder.path(), {"--input", quitLater.string()}, {}, "first.txt");
    for (int i = 0; i < 500 && !folderHeld(folder.path()); ++i) usleep(10000);
    ASSERT_TRUE(folderHeld(folder.path())) << "the first copy takes the folder";

    const Outcome second = runStarfall(folder.path(), {"--play", "1", "--frames", "5"});
    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("Starfall is already running on the data folder " + folder.path().string()),
              std::string::npos)
        << second.output;
    kill(first.pid, SIGTERM);
    finish(first);

    const Outcome next = runStarfall(folder.path(), {"--play", "1", "--frames", "5"});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    expectLogged(next, "musicStatus=OFF");
}

TEST(Starfall, AScriptedSessionGoesFromLaunchThroughTheMapsIntoLevelOneAndEveryScreenIsDrawn) {
    ScratchFolder folder;
    const fs::path script = folder.path() / "session.txt";
    const std::vector<std::pair<int, std::string>> shots = {
        {290, "home"}, {350, "worlds"}, {410, "levels"}, {800, "level"}, {850, "paused"}, {910, "resumed"}};
    std::ofstream input(script);
    // The map button of the home menu, world 1, level 1, the pause button, then the resume button.
    input << "300 press 270 457\n302 release\n"
          << "360 press 270 517\n362 release\n"
          << "420 press 112 223\n422 release\n"
          << "820 press 476 79\n822 release\n"
          << "870 press 270 596\n872 release\n";
    for (const auto& [frame, name] : shots)
        input << frame << " shot " << (folder.path() / (name + ".png")).string() << "\n";
    input << "920 quit\n";
    input.close();
    const Outcome run = runStarfall(folder.path(), {"--seed", "5", "--input", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Cannot draw"), std::string::npos) << "every picture exists: " << run.output;
    std::vector<Picture> pictures;
    for (const auto& [frame, name] : shots) {
        SCOPED_TRACE(name);
        pictures.push_back(loadPicture(folder.path() / (name + ".png")));
        ASSERT_EQ(pictures.back().width, 540);
        expectSceneDrawn(pictures.back());
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i].pixels, pictures[j].pixels)
                << shots[i].second << " and " << shots[j].second;
    }
}

TEST(Starfall, DrawingOnlyTheChangedRegionsShowsWhatAWholeRedrawShows) {
    // The software renderer keeps its pixels between frames, so it is the one that draws changed regions
    // only.
    const std::map<std::string, std::string> software = {{"SDL_RENDER_DRIVER", "software"}};
    const std::vector<std::pair<int, std::string>> shots = {
        {290, "home"},    {410, "levels"}, {500, "sliding-in"}, {620, "filling"},
        {700, "playing"}, {730, "paused"}, {790, "resumed"},    {880, "back-on-the-map"}};
    auto session = [&](const ScratchFolder& folder, const std::string& prefix, bool whole) {
        const fs::path script = folder.path() / (prefix + ".txt");
        std::ofstream input(script);
        // Into level 1 through the maps, two swaps tried on the board, then pause and resume.
        input << "300 press 270 457\n302 release\n360 press 270 517\n362 release\n420 press 112 223\n422 "
                 "release\n"
              << "640 press 54 530\n642 release\n644 press 126 530\n646 release\n"
              << "700 press 476 79\n702 release\n750 press 270 596\n752 release\n"
              // Paused again and back to the level map, whose backdrop the board's plates were drawn into.
              << "820 press 476 79\n822 release\n850 press 160 592\n852 release\n";
        for (const auto& [frame, name] : shots)
            input << frame << " shot " << (folder.path() / (prefix + name + ".png")).string() << "\n";
        input.close();
        std::vector<std::string> arguments = {"--seed", "5", "--input", script.string(), "--frames", "890"};
        if (whole) arguments.push_back("--full-redraw");
        const Outcome run = runStarfall(folder.path(), arguments, software);
        EXPECT_EQ(run.exitCode, 0) << run.output;
    };
    ScratchFolder changed, whole;
    session(changed, "changed-", false);
    session(whole, "whole-", true);
    for (const auto& [frame, name] : shots) {
        SCOPED_TRACE(name);
        const Picture drawn = loadPicture(changed.path() / ("changed-" + name + ".png"));
        ASSERT_EQ(drawn.width, 540);
        EXPECT_TRUE(drawn.pixels == loadPicture(whole.path() / ("whole-" + name + ".png")).pixels);
    }
}

TEST(Starfall, AMissingLevelMapIsReportedAndTheGameLeavesIt) {
    ScratchFolder folder;
    // The game's resources, linked into a folder of its own without the map of level 200 (3-02).
    const fs::path resources = folder.path() / "Resources", shipped = STARFALL_RESOURCE_DIR;
    fs::create_directories(resources / "Maps");
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() != "Maps")
            fs::create_symlink(entry.path(), resources / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(shipped / "Maps")) {
        if (entry.path().filename() != "3-02.txt")
            fs::create_symlink(entry.path(), resources / "Maps" / entry.path().filename());
    }
    const char* before = std::getenv("STARFALL_RESOURCES");
    const std::string kept = before ? before : "";
    setenv("STARFALL_RESOURCES", resources.c_str(), 1);
    const Outcome run = runStarfall(folder.path(), {"--play", "200", "--frames", "600"});
    if (before) {
        setenv("STARFALL_RESOURCES", kept.c_str(), 1);
    } else {
        unsetenv("STARFALL_RESOURCES");
    }
    EXPECT_EQ(run.exitCode, 0) << run.output;
    expectLogged(run, "level map 'Maps/3-02': file not found");
}

TEST(Starfall, RefusesAMalformedFlag) {
    ScratchFolder folder;
    for (const auto& arguments :
         {std::vector<std::string>{"--frames", "many"}, {"--play", "0"}, {"--play", "298"}, {"--input"}}) {
        const Outcome run = runStarfall(folder.path(), arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[0] << " " << (arguments.size() > 1 ? arguments[1] : "");
        EXPECT_NE(run.output.find(arguments[0]), std::string::npos) << run.output;
    }
}

TEST(Starfall, HelpAndVersionAnswerOnStandardOutputAndAWrongOptionIsOneLine) {
    ScratchFolder folder;
    const Outcome help = runStarfall(folder.path(), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--play", "--autoplay", "--seed", "--frames", "--screenshot", "--window",
                               "--full-redraw", "--timings", "--input", "--version", "press", "move",
                               "release", "back", "key", "shot", "quit"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    const Outcome version = runStarfall(folder.path(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("starfall ", 0), 0u) << version.output;
    const Outcome wrong = runStarfall(folder.path(), {"--fly"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(std::count(wrong.output.begin(), wrong.output.end(), '\n'), 1) << wrong.output;
    EXPECT_NE(wrong.output.find("--fly"), std::string::npos);
}

// The share of pixels that differ between two pictures inside a rectangle.
double changedShare(const Picture& a, const Picture& b, int left, int top, int width, int height) {
    int changed = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            changed += a.pixels[std::size_t(y * a.width + x)] != b.pixels[std::size_t(y * b.width + x)];
    return static_cast<double>(changed) / (width * height);
}

// Level 1 with seed 1: the focus starts on the middle jewel of the fifth row from the top; two steps
// left, then the jewel below it makes a row of three blues.
TEST(Starfall, TheKeyboardAloneSwapsTwoJewelsIntoARunThatClears) {
    ScratchFolder folder;
    const fs::path script = folder.path() / "keys.txt";
    std::ofstream(script) << "400 shot " << (folder.path() / "before.png").string() << "\n"
                          << "401 key up\n403 key left\n405 key left\n407 key enter\n409 key down\n"
                          << "411 key enter\n"
                          << "560 shot " << (folder.path() / "after.png").string() << "\n561 quit\n";
    const Outcome run = runStarfall(folder.path(), {"--play", "1", "--seed", "1", "--input", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture before = loadPicture(folder.path() / "before.png");
    const Picture after = loadPicture(folder.path() / "after.png");
    ASSERT_EQ(before.width, 540);
    ASSERT_EQ(after.width, 540);
    EXPECT_GT(changedShare(before, after, 20, 55, 120, 50), 0.05) << "the score went up";
}

TEST(Starfall, TheKeyboardAlonePausesAndResumesALevel) {
    ScratchFolder folder;
    const fs::path script = folder.path() / "keys.txt";
    auto shot = [&](const char* name) { return (folder.path() / name).string(); };
    std::ofstream(script) << "400 shot " << shot("live.png") << "\n401 key p\n"
                          << "440 shot " << shot("paused.png") << "\n441 key down\n443 key enter\n"
                          << "500 shot " << shot("resumed.png") << "\n501 quit\n";
    const Outcome run = runStarfall(folder.path(), {"--play", "1", "--seed", "1", "--input", script.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Picture live = loadPicture(shot("live.png")), paused = loadPicture(shot("paused.png")),
                  resumed = loadPicture(shot("resumed.png"));
    ASSERT_EQ(live.width, 540);
    ASSERT_EQ(paused.width, 540);
    ASSERT_EQ(resumed.width, 540);
    // The dialog covers the middle of the board, and is gone again once resumed.
    EXPECT_GT(changedShare(live, paused, 120, 300, 300, 300), 0.5);
    EXPECT_LT(changedShare(live, resumed, 120, 300, 300, 300), 0.1);
}

}  // namespace
