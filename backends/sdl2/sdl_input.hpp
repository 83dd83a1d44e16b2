// Turns SDL's mouse, touch and key events into the engine's per-frame input.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/platform.hpp"
#include "sdl_renderer.hpp"

namespace sdl2 {

// The left mouse button and the first finger down are one pointer; Escape and Android's back key are back.
class SdlInput : public platform::InputSource {
public:
    explicit SdlInput(const SdlRenderer& renderer) : renderer_(renderer) {}

    // Every event the loop pumps comes through here; what happened is kept until the next poll.
    void handle(const SDL_Event& event);
    platform::InputState poll() override;

private:
    void press(SDL_FPoint at);
    void release();
    void moveTo(SDL_FPoint at);
    SDL_FPoint fingerToDesign(float x, float y) const;

    const SdlRenderer& renderer_;
    platform::InputState state_;
    std::optional<SDL_FingerID> finger_;
};

}  // namespace sdl2
