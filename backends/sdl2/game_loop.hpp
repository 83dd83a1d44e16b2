// Runs the game in an SDL window: the flags every build understands, and the fixed-step frame loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/world.hpp"

namespace sdl2 {

struct GameOptions {
    std::filesystem::path executable;   // to find the resources of an installed game
    std::optional<std::uint64_t> seed;  // none: a fresh seed each run
    // Stops after exactly this many fixed steps, each drawn, run as fast as they go.
    std::optional<int> frames;
    std::optional<std::filesystem::path> screenshot;  // the last frame shown, saved as PNG on exit
    std::optional<std::filesystem::path>
        inputScript;  // pointer and back-key events by frame, instead of the devices
    int windowWidth = 540, windowHeight = 960;
    bool windowGiven = false;  // --window was given, so the remembered placement is not used
    // Prints when the first frame is shown and, on exit, the longest step: what bench/run reads.
    bool timings = false;
    // Draws every changed frame whole instead of its changed regions: the reference for tests.
    bool fullRedraw = false;
    // Whether the game logs, and reports a development build to the app shell; none: as it was built, which
    // is on in every build but Release.
    std::optional<bool> developmentBuild;
    std::vector<std::string> rest;  // the arguments left for the caller's own flags, in order
};

// Throws std::invalid_argument, naming the flag, when a flag known here has a bad or missing value.
GameOptions parseGameOptions(int argc, const char* const* argv);

// One line per flag known here, for the caller's usage text.
std::string gameOptionsHelp();

// Opens the window and runs until the player quits, or for options.frames steps. setup registers the
// scenes and loads the first. Returns the process exit code: 3 when another copy of the game holds the data
// folder.
int runGame(const GameOptions& options, const std::function<void(engine::World&)>& setup);

}  // namespace sdl2
