// Pointer, back key and window close from SDL events, in design-screen pixels.
#include "sdl_input.hpp"

namespace sdl2 {

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; the finger events already cover them.
            const bool mine =
                event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT;
            if (!mine || finger_) break;
            const SDL_FPoint at = renderer_.windowToDesign(static_cast<float>(event.button.x),
                                                           static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                press(at);
            } else {
                moveTo(at);
                release();
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // The mouse acts like a finger: the game tests the pointer every frame, so hovering must not
            // drag a selected jewel onto its neighbour.
            if (event.motion.which == SDL_TOUCH_MOUSEID || finger_ || !state_.pointerHeld) break;
            moveTo(renderer_.windowToDesign(static_cast<float>(event.motion.x),
                                            static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
            if (finger_ || state_.pointerHeld) break;
            finger_ = event.tfinger.fingerId;
            press(fingerToDesign(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (finger_ == event.tfinger.fingerId) moveTo(fingerToDesign(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (finger_ != event.tfinger.fingerId) break;
            moveTo(fingerToDesign(event.tfinger.x, event.tfinger.y));
            finger_.reset();
            release();
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                state_.backDown = true;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A release outside a window that lost focus never arrives.
                    finger_.reset();
                    release();
                    state_.hasFocus = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: state_.hasFocus = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: state_.appPaused = true; break;
                case SDL_WINDOWEVENT_RESTORED: state_.appPaused = false; break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: state_.appPaused = true; break;
        case SDL_APP_DIDENTERFOREGROUND: state_.appPaused = false; break;
        case SDL_QUIT: state_.quitRequested = true; break;
    }
}

platform::InputState SdlInput::poll() {
    const platform::InputState polled = state_;
    state_.pointerDown = state_.pointerUp = state_.backDown = state_.quitRequested = false;
    return polled;
}

void SdlInput::press(SDL_FPoint at) {
    moveTo(at);
    if (!state_.pointerHeld) state_.pointerDown = true;
    state_.pointerHeld = true;
}

void SdlInput::release() {
    if (state_.pointerHeld) state_.pointerUp = true;
    state_.pointerHeld = false;
}

void SdlInput::moveTo(SDL_FPoint at) {
    state_.pointerX = at.x;
    state_.pointerY = at.y;
}

SDL_FPoint SdlInput::fingerToDesign(float x, float y) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(renderer_.window(), &width, &height);
    return renderer_.windowToDesign(x * static_cast<float>(width), y * static_cast<float>(height));
}

}  // namespace sdl2
