// Where the player left the window: its size, its place on the desktop and whether it filled the screen.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <string>

#include "platform/platform.hpp"

namespace sdl2 {

struct WindowPlacement {
    int width = 540, height = 960;
    std::optional<int> x, y;  // none: centred
    bool fullscreen = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The placement kept among the stored preferences, or the defaults for what is missing or unusable.
WindowPlacement storedPlacement(const std::map<std::string, platform::PrefValue>& stored,
                                const WindowPlacement& defaults);
// The preference entries that keep a placement.
std::map<std::string, platform::PrefValue> placementEntries(const WindowPlacement& placement);

// Moves and sizes an open window to a placement, and reads one back from it.
void applyPlacement(SDL_Window* window, const WindowPlacement& placement);
WindowPlacement placementOf(SDL_Window* window, const WindowPlacement& lastWindowed);

// Switches between a window and the whole screen; the windowed placement is kept to come back to.
void toggleFullscreen(SDL_Window* window);

}  // namespace sdl2
