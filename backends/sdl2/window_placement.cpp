// Keeps the window where the player left it, in the same store as the rest of their preferences.
#include "sdl2/window_placement.hpp"

#include <algorithm>

namespace sdl2 {
namespace {

constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kFullscreen = "Fullscreen";
// Stored sizes outside these bounds come from a damaged store or another screen; they are not restored.
constexpr int kSmallest = 200;
constexpr int kLargest = 16384;

std::optional<int> storedInt(const std::map<std::string, platform::PrefValue>& stored, const char* key,
                             int least, int most) {
    const auto found = stored.find(key);
    if (found == stored.end()) return std::nullopt;
    const auto* value = std::get_if<std::int64_t>(&found->second);
    if (!value || *value < least || *value > most) return std::nullopt;
    return static_cast<int>(*value);
}

bool isFullscreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

}  // namespace

WindowPlacement storedPlacement(const std::map<std::string, platform::PrefValue>& stored,
                                const WindowPlacement& defaults) {
    WindowPlacement p = defaults;
    const auto width = storedInt(stored, kWidth, kSmallest, kLargest);
    const auto height = storedInt(stored, kHeight, kSmallest, kLargest);
    if (width && height) {
        p.width = *width;
        p.height = *height;
    }
    const auto x = storedInt(stored, kX, -kLargest, kLargest);
    const auto y = storedInt(stored, kY, -kLargest, kLargest);
    if (x && y) {
        p.x = x;
        p.y = y;
    }
    p.fullscreen = storedInt(stored, kFullscreen, 0, 1).value_or(defaults.fullscreen) == 1;
    return p;
}

std::map<std::string, platform::PrefValue> placementEntries(const WindowPlacement& p) {
    std::map<std::string, platform::PrefValue> entries{{kWidth, std::int64_t{p.width}},
                                                       {kHeight, std::int64_t{p.height}},
                                                       {kFullscreen, std::int64_t{p.fullscreen ? 1 : 0}}};
    if (p.x && p.y) {
        entries[kX] = std::int64_t{*p.x};
        entries[kY] = std::int64_t{*p.y};
    }
    return entries;
}

void applyPlacement(SDL_Window* window, const WindowPlacement& p) {
    SDL_SetWindowSize(window, p.width, p.height);
    // A place off every display (a monitor since unplugged) would hide the window: it is centred instead.
    bool onScreen = false;
    if (p.x && p.y) {
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(d, &bounds) != 0) continue;
            const SDL_Point corner{std::clamp(*p.x, bounds.x, bounds.x + bounds.w - 1),
                                   std::clamp(*p.y, bounds.y, bounds.y + bounds.h - 1)};
            onScreen = onScreen || (corner.x == *p.x && corner.y == *p.y);
        }
    }
    if (onScreen) {
        SDL_SetWindowPosition(window, *p.x, *p.y);
    } else {
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    if (p.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

WindowPlacement placementOf(SDL_Window* window, const WindowPlacement& lastWindowed) {
    // A full-screen window's own size and place are the screen's; the windowed ones are kept for later.
    WindowPlacement p = lastWindowed;
    p.fullscreen = isFullscreen(window);
    if (!p.fullscreen) {
        int x = 0, y = 0;
        SDL_GetWindowSize(window, &p.width, &p.height);
        SDL_GetWindowPosition(window, &x, &y);
        p.x = x;
        p.y = y;
    }
    return p;
}

void toggleFullscreen(SDL_Window* window) {
    SDL_SetWindowFullscreen(window, isFullscreen(window) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace sdl2
