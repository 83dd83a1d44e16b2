// Starts Starfall on the desktop: reads the command line and opens the loading scene or a level.
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/app_shell.hpp"
#include "play/AutoPlayer.hpp"
#include "progress/DataLoader.hpp"
#include "scenes/common.hpp"
#include "scenes/flow.hpp"
#include "scenes/home_scene.hpp"
#include "sdl2/game_loop.hpp"

#ifdef __ANDROID__
// SDL's activity starts the game through SDL_main, which this header makes of main.
#include <SDL_main.h>
#endif

namespace {

// Turns the command line into a start level, an autoplayer setting and a seed, then hands the game
// loop a callback that fills the new world. The game's general options are parsed first, and what
// they leave over goes to parseStart, which strips the autoplayer options before parsePlay judges
// the rest. The callback registers the scenes, spawns the shell and stores the autoplayer settings
// before it opens a scene. The level number carries the choice throughout: negative for no level
// asked for, 0 for classic, positive for a map level.
constexpr int kLevels = 297;

void printUsage() {
    std::printf("usage: starfall [options]\n"
                "A match-3 puzzle game: swap neighbouring jewels to make runs of three or more.\n\n"
                "  --play N|classic   start map level N (1 to %d) or the classic board at once\n"
                "  --autoplay         let the autoplayer play, from the highest open level on\n"
                "  --player P         who the autoplayer plays as: casual, regular or expert (the default)\n"
                "%s"
                "  --help             print this and exit\n"
                "  --version          print the version and exit\n\n"
                "Play with the mouse or a finger, or with the keyboard (arrows move, Enter or Space\n"
                "select and swap, P pauses, Escape goes back, F11 fills the screen) or a gamepad.\n"
                "Progress lives in $STARFALL_DATA_DIR, else $XDG_DATA_HOME/starfall or ~/.local/share/starfall.\n",
                kLevels, sdl2::gameOptionsHelp().c_str());
}

struct Start {
    int level =
        -1;  // -1 the loading scene (or, with autoplay, the highest open level), 0 classic, else 1..297
    bool autoplay = false;
    autoplay::PlayerModel player = autoplay::expertPlayer();
};

// The level to start with: -1 for the loading scene, 0 for classic, 1..297 for a map level.
int parsePlay(const std::vector<std::string>& rest) {
    if (rest.empty()) return -1;
    // Whatever the earlier parsing did not take must be exactly --play and its value.
    if (rest.size() != 2 || rest[0] != "--play")
        throw std::invalid_argument("unknown option '" + rest[0] + "'");
    if (rest[1] == "classic") return 0;
    // stoi stops at the first character that is no digit, so the count of characters used is
    // compared with the whole word: "12x" gives 12 with 2 of 3 used and is refused.
    std::size_t used = 0;
    int n = 0;
    try {
        // Throws on a word without a number and on one too large for int. Both are caught here
        // because main handles only invalid_argument, and out_of_range would get past it. n is
        // then still 0, which the range test refuses.
        n = std::stoi(rest[1], &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != rest[1].size() || n < 1 || n > kLevels) {
        throw std::invalid_argument("--play takes a level from 1 to 297 or 'classic', not '" + rest[1] + "'");
    }
    return n;
}

// Works on its own copy of the words, removing what it understands. For "--autoplay --player
// casual --play 12" only "--play 12" reaches parsePlay. A repeated --autoplay stays behind and is
// refused there as unknown.
Start parseStart(std::vector<std::string> rest) {
    Start start;
    if (const auto flag = std::find(rest.begin(), rest.end(), "--autoplay"); flag != rest.end()) {
        start.autoplay = true;
        rest.erase(flag);
    }
    if (const auto flag = std::find(rest.begin(), rest.end(), "--player"); flag != rest.end()) {
        // The end is checked before the next word is read, so a closing --player without a name
        // gives the error below.
        const auto named = flag + 1 != rest.end() ? autoplay::playerNamed(*(flag + 1)) : std::nullopt;
        if (!named) throw std::invalid_argument("--player takes casual, regular or expert");
        start.player = *named;
        // A name was found, so there is a word after the flag and both can be erased.
        rest.erase(flag, flag + 2);
    }
    start.level = parsePlay(rest);
    return start;
}

// The highest level the stored progress has opened, as a returning player would pick it.
int highestOpenLevel(engine::World& world) {
    // Needed before the records are read, as this runs before main has opened a scene.
    DataLoader::bootstrap(world);
    const std::vector<Player>& records = DataLoader::DataPlayer(world);
    // Walks from the back and takes the first unlocked record, which is the highest level as long
    // as the records are in rising order. With levels 1 to 5 unlocked, it passes the locked ones
    // down to 6 and returns 5.
    for (auto r = records.rbegin(); r != records.rend(); ++r) {
        if (r->UnLocked) return r->Level;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Looked for ahead of the real parsing, so help and version work even beside an option that
    // would be refused.
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            printUsage();
            return 0;
        }
        if (flag == "--version") {
            std::printf("starfall %s\n", STARFALL_VERSION);
            return 0;
        }
    }
    sdl2::GameOptions options;
    Start start;
    try {
        options = sdl2::parseGameOptions(argc, argv);
        start = parseStart(options.rest);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "starfall: %s (see starfall --help)\n", e.what());
        return 2;
    }
    // Without a seed option the autoplayer gets seed 1, the same on every start.
    const std::uint64_t seed = options.seed.value_or(1);
    return sdl2::runGame(options, [start, seed](engine::World& world) {
        scenes::registerScenes(world);
        const app::AppShell shell = app::spawnAppShell(world);
        // The shell's windows outlive every scene, so they carry their own fitting to the window.
        scenes::fitToScreen(shell.ads->gameObject(), {shell.consentWindow, shell.privacyPanel, shell.notice});
        AutoPlaySettings& autoplay = autoPlaySettings(world);
        autoplay.on = start.autoplay;
        autoplay.player = start.player;
        autoplay.seed = seed;
        // A level asked for with --play wins over the stored progress. Classic is 0 and so not
        // below zero, which means "--autoplay --play classic" stays classic.
        const int level = start.autoplay && start.level < 0 ? highestOpenLevel(world) : start.level;
        if (level < 0) {
            world.loadSceneNow(scenes::kLoadingScene);
        } else {
            scenes::startLevel(world, level, true);
        }
    });
}
