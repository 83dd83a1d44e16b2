// Mesa's software driver, for one, draws on threads of its own and queues every frame it is handed without
// a bound: stepped as fast as the game can, it held gigabytes of frames nobody would see.
#include "frames_in_flight.hpp"

#include <string_view>

namespace sdl2 {

FramesInFlight::FramesInFlight(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return;
    const std::string_view name = info.name;
    if (name != "opengl" && name != "opengles2") return;
#ifdef __EMSCRIPTEN__
    // A browser's compositor takes the page's frames and holds none back, and a wait on WebGL stalls it.
    return;
#endif
    gl_ = true;
    fenceSync_ = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
    clientWaitSync_ = reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
    deleteSync_ = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
    finish_ = reinterpret_cast<void(APIENTRY*)()>(SDL_GL_GetProcAddress("glFinish"));
    if (!fenceSync_ || !clientWaitSync_ || !deleteSync_) fenceSync_ = nullptr;
}

FramesInFlight::~FramesInFlight() {
    if (fence_ && SDL_GL_GetCurrentContext()) deleteSync_(fence_);
}

void FramesInFlight::beforeDrawing() {
    if (!fence_) return;
    // A second at most: a driver that never signals must not stop the game.
    constexpr GLuint64 kWaitNs = 1'000'000'000;
    clientWaitSync_(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNs);
    deleteSync_(fence_);
    fence_ = nullptr;
}

void FramesInFlight::presented() {
    if (!gl_) return;
    if (fenceSync_) {
        fence_ = fenceSync_(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    } else if (finish_) {
        finish_();
    }
}

}  // namespace sdl2
