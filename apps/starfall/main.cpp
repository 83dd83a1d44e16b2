// Starts Starfall on the desktop: reads the command line and opens the loading scene or a level.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/app_shell.hpp"
#include "scenes/flow.hpp"
#include "scenes/home_scene.hpp"
#include "sdl2/game_loop.hpp"

namespace {

constexpr int kLevels = 297;

void printUsage() {
    std::fprintf(stderr,
                 "usage: starfall [flags]\n"
                 "  --play N|classic      start map level N (1 to %d) or the classic board\n%s",
                 kLevels, sdl2::gameOptionsHelp().c_str());
}

// The level to start with: -1 for the loading scene, 0 for classic, 1..297 for a map level.
int parsePlay(const std::vector<std::string>& rest) {
    if (rest.empty()) return -1;
    if (rest.size() != 2 || rest[0] != "--play")
        throw std::invalid_argument("unknown argument '" + rest[0] + "'");
    if (rest[1] == "classic") return 0;
    std::size_t used = 0;
    int n = 0;
    try {
        n = std::stoi(rest[1], &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != rest[1].size() || n < 1 || n > kLevels) {
        throw std::invalid_argument("--play takes a level from 1 to 297 or 'classic', not '" + rest[1] + "'");
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    sdl2::GameOptions options;
    int level = -1;
    try {
        options = sdl2::parseGameOptions(argc, argv);
        level = parsePlay(options.rest);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "starfall: %s\n", e.what());
        printUsage();
        return 2;
    }
    return sdl2::runGame(options, [level](engine::World& world) {
        scenes::registerScenes(world);
        app::spawnAppShell(world);
        if (level < 0) {
            world.loadSceneNow(scenes::kLoadingScene);
        } else {
            scenes::startLevel(world, level, true);
        }
    });
}
