// Hands the frame to emscripten's main loop and lets the page ask for the saves before it syncs storage.
#include "web/browser_loop.hpp"

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <utility>

namespace web {
namespace {

// The page says so in its own words, over the canvas.
EM_JS(void, reportStop, (const char* why), {
    if (Module.starfallStopped) Module.starfallStopped(UTF8ToString(why));
});

std::function<void()> frameFunction;
std::function<void()> saveFunction;

void frameCallback() {
    try {
        frameFunction();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The game stopped: %s\n", e.what());
        emscripten_cancel_main_loop();
        reportStop(e.what());
    }
}

}  // namespace

void runEveryFrame(std::function<void()> frame, std::function<void()> saveNow) {
    frameFunction = std::move(frame);
    saveFunction = std::move(saveNow);
    // The loop is entered by unwinding the program's stack, and the callers' frames that hold the game stay
    // where they are; but a caller that cleans up on exceptions gives its frame back as the unwinding passes
    // it, and the next call into the program would write over the game. Once the program is started, the
    // stack is set back to here, below every frame that holds the game.
    EM_ASM({
        const top = stackSave();
        Module.postRun = [].concat(Module.postRun || []);
        Module.postRun.push(function() { stackRestore(top); });
    });
    // Zero frames a second: the page's animation frames, which the browser paces to the display.
    emscripten_set_main_loop(frameCallback, 0, 1);
    std::terminate();
}

}  // namespace web

// The page calls this before it writes the data folder to the browser's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void starfall_save_now() {
    if (web::saveFunction) web::saveFunction();
}
