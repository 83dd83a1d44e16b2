// Turns SDL's mouse, touch and key events into the engine's per-frame input.
#pragma once

#include <SDL.h>

#include <deque>
#include <optional>

#include "platform/platform.hpp"
#include "sdl_renderer.hpp"

namespace sdl2 {

// The left mouse button and the first finger down are one pointer; Escape, Android's back key and a
// gamepad's B are back. Arrows, Tab, Enter, Space and P, and a gamepad's pad, stick, A and Start, are the
// keys of keyboard play, handed to the game one a frame so that none is lost.
class SdlInput : public platform::InputSource {
public:
    explicit SdlInput(const SdlRenderer& renderer) : renderer_(renderer) {}

    // Every event the loop pumps comes through here; what happened is kept until the next poll.
    void handle(const SDL_Event& event);
    platform::InputState poll() override;
    // F11 went down since the last ask.
    bool takeFullscreenToggle();
    // Looks for gamepads once, after the first frame is shown: asking the system for its devices costs the
    // start about 2 ms. SDL then tells of the pads already plugged in as if they had just come.
    void findGamepads();

private:
    void press(SDL_FPoint at);
    void release();
    void moveTo(SDL_FPoint at);
    SDL_FPoint fingerToDesign(float x, float y) const;
    void key(const SDL_KeyboardEvent& event);
    void controllerButton(const SDL_ControllerButtonEvent& event);
    void controllerAxis(const SDL_ControllerAxisEvent& event);
    void openController(int deviceIndex);

    const SdlRenderer& renderer_;
    platform::InputState state_;
    std::optional<SDL_FingerID> finger_;
    std::deque<platform::NavKey> keys_;
    bool fullscreenToggle_ = false;
    bool gamepadsLookedFor_ = false;
    // The stick's direction as a key, so one push is one step.
    platform::NavKey stickX_ = platform::NavKey::None, stickY_ = platform::NavKey::None;
};

// The key of keyboard play an SDL key stands for, if any.
platform::NavKey navKeyOf(SDL_Keycode key, Uint16 modifiers);

}  // namespace sdl2
