// Keeps an OpenGL renderer's driver at most one frame behind the game, so frames stepped faster than the
// driver draws them do not pile up in its queue, each holding megabytes.
#pragma once

#include <SDL.h>
#include <SDL_opengl.h>

namespace sdl2 {

class FramesInFlight {
public:
    // Only for renderers drawing through OpenGL (named "opengl" or "opengles2"); others need nothing.
    // Call with the renderer's context current, as it is after the renderer has drawn.
    explicit FramesInFlight(SDL_Renderer* renderer);
    ~FramesInFlight();
    FramesInFlight(const FramesInFlight&) = delete;
    FramesInFlight& operator=(const FramesInFlight&) = delete;

    // Before a frame is drawn: waits for the driver to finish the one presented before it, which it drew
    // while the game stepped.
    void beforeDrawing();
    // After a frame is presented: marks where it ends in the driver's queue.
    void presented();

private:

    bool gl_ = false;
    PFNGLFENCESYNCPROC fenceSync_ = nullptr;
    PFNGLCLIENTWAITSYNCPROC clientWaitSync_ = nullptr;
    PFNGLDELETESYNCPROC deleteSync_ = nullptr;
    void (APIENTRY* finish_)() = nullptr;  // where the driver has no fences: waits for every frame
    GLsync fence_ = nullptr;  // the end of the frame last presented, until it has been waited for
};

}  // namespace sdl2
