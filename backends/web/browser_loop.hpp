// The browser's frame loop: the page's animation frames call the game, which never blocks them.
#pragma once

#include <functional>

namespace web {

// Calls frame at every animation frame of the page, and saveNow when the page is hidden or closed, before the
// browser's storage is written. Never returns: the stack of the caller stays alive for as long as the page.
[[noreturn]] void runEveryFrame(std::function<void()> frame, std::function<void()> saveNow);

}  // namespace web
