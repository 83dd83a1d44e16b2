// Pointer, back key and window close from SDL events, in design-screen pixels.
#include "sdl_input.hpp"

#include <utility>

#include "engine/log.hpp"

namespace sdl2 {
namespace {

using platform::NavKey;

// A stick pushed this far is a step; it has to come back past the lower mark before it steps again.
constexpr Sint16 kStickStep = 16000;
constexpr Sint16 kStickRest = 8000;

// The band between the two marks keeps the previous answer, so a stick trembling near one mark
// does not step repeatedly. With Right as the positive key, 17000 gives Right, easing to 12000
// still gives Right through held, and 7000 gives None. A push from rest to only 12000 stays None.
NavKey stickKey(Sint16 value, NavKey negative, NavKey positive, NavKey held) {
    if (value <= -kStickStep) return negative;
    if (value >= kStickStep) return positive;
    if (value > -kStickRest && value < kStickRest) return NavKey::None;
    return held;
}

}  // namespace

NavKey navKeyOf(SDL_Keycode key, Uint16 modifiers) {
    switch (key) {
        case SDLK_UP: return NavKey::Up;
        case SDLK_DOWN: return NavKey::Down;
        case SDLK_LEFT: return NavKey::Left;
        case SDLK_RIGHT: return NavKey::Right;
        case SDLK_TAB: return (modifiers & KMOD_SHIFT) ? NavKey::Previous : NavKey::Next;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return NavKey::Select;
        case SDLK_p: return NavKey::Pause;
        default: return NavKey::None;
    }
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; the finger events already cover them.
            const bool mine =
                event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT;
            // While a finger owns the pointer the mouse is ignored, as a new finger is while the
            // mouse button is held, so two sources never mix in one drag.
            if (!mine || finger_) break;
            const SDL_FPoint at = renderer_.windowToDesign(static_cast<float>(event.button.x),
                                                           static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                press(at);
            } else {
                // The position is updated before the release, so the game sees the pointer go up
                // where the button was let go.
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
            // Later fingers are ignored until the owning one lifts; a finger already resting on
            // the screen then does not take over, as only a new touch can press.
            if (finger_ || state_.pointerHeld) break;
            finger_ = event.tfinger.fingerId;
            press(fingerToDesign(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // An empty finger_ equals no id, so the movements of a finger dropped on focus loss
            // are ignored too.
            if (finger_ == event.tfinger.fingerId) moveTo(fingerToDesign(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (finger_ != event.tfinger.fingerId) break;
            moveTo(fingerToDesign(event.tfinger.x, event.tfinger.y));
            finger_.reset();
            release();
            break;
        case SDL_KEYDOWN: key(event.key); break;
        case SDL_CONTROLLERDEVICEADDED: openController(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN: controllerButton(event.cbutton); break;
        case SDL_CONTROLLERAXISMOTION: controllerAxis(event.caxis); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A release outside a window that lost focus never arrives.
                    finger_.reset();
                    // Ends a drag at the last known position; with nothing held it reports
                    // nothing.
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

// Returns what has gathered since the last poll, then clears the one-time flags; position, held
// state, focus and pause carry over. A press and release between two polls arrive together, with
// pointerDown and pointerUp both true and pointerHeld false. Only one queued key leaves per call,
// and it goes into the copy, so state_ does not repeat it.
platform::InputState SdlInput::poll() {
    platform::InputState polled = state_;
    if (!keys_.empty()) {
        polled.navKey = keys_.front();
        keys_.pop_front();
    }
    state_.pointerDown = state_.pointerUp = state_.backDown = state_.quitRequested = false;
    return polled;
}

// Asking clears the flag, so several presses between two asks count as one toggle.
bool SdlInput::takeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }

void SdlInput::key(const SDL_KeyboardEvent& event) {
    const SDL_Keycode sym = event.keysym.sym;
    if (event.repeat) {
        // Holding an arrow walks on; holding select or pause does not press again.
        const NavKey held = navKeyOf(sym, event.keysym.mod);
        // Repeats of Tab, Escape and F11 are dropped here as well, so holding F11 does not flip
        // the window back and forth.
        if (held == NavKey::Up || held == NavKey::Down || held == NavKey::Left || held == NavKey::Right)
            keys_.push_back(held);
        return;
    }
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
        state_.backDown = true;
    } else if (sym == SDLK_F11) {
        fullscreenToggle_ = true;
    } else if (const NavKey k = navKeyOf(sym, event.keysym.mod); k != NavKey::None) {
        keys_.push_back(k);
    }
}

void SdlInput::findGamepads() {
    // The flag is set before the attempt, so a failed start is not tried again.
    if (std::exchange(gamepadsLookedFor_, true)) return;
    // Without gamepads the game plays on: the keyboard, mouse and touch still work.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::log::warning("No gamepads: ", SDL_GetError());
}

// The added event carries a device index, not the instance id that later controller events use.
// SDL sends button and stick events only for controllers that have been opened.
void SdlInput::openController(int deviceIndex) {
    // The controller stays open for the process; SDL closes it when the device goes away or SDL quits.
    if (SDL_IsGameController(deviceIndex)) SDL_GameControllerOpen(deviceIndex);
}

void SdlInput::controllerButton(const SDL_ControllerButtonEvent& event) {
    switch (event.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: keys_.push_back(NavKey::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: keys_.push_back(NavKey::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: keys_.push_back(NavKey::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: keys_.push_back(NavKey::Right); break;
        case SDL_CONTROLLER_BUTTON_A: keys_.push_back(NavKey::Select); break;
        case SDL_CONTROLLER_BUTTON_START: keys_.push_back(NavKey::Pause); break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: state_.backDown = true; break;
    }
}

// Turns stick positions into single steps, with a remembered direction for each axis, so a
// diagonal push can queue two keys. SDL's vertical axis grows downwards, hence Up for negative
// values.
void SdlInput::controllerAxis(const SDL_ControllerAxisEvent& event) {
    NavKey* held = nullptr;
    NavKey now = NavKey::None;
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        held = &stickX_;
        now = stickKey(event.value, NavKey::Left, NavKey::Right, stickX_);
    } else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        held = &stickY_;
        now = stickKey(event.value, NavKey::Up, NavKey::Down, stickY_);
    } else {
        return;
    }
    // Only a change to a real direction queues a key. Swinging straight from Left to Right steps
    // at once, while returning to rest queues nothing but arms the next push.
    if (now != *held && now != NavKey::None) keys_.push_back(now);
    *held = now;
}

void SdlInput::press(SDL_FPoint at) {
    moveTo(at);
    // A press while already held only moves the pointer, so each pointerDown begins a new hold.
    if (!state_.pointerHeld) state_.pointerDown = true;
    state_.pointerHeld = true;
}

void SdlInput::release() {
    // Guards against a second pointerUp when the button's own release still arrives after focus
    // loss has ended the hold.
    if (state_.pointerHeld) state_.pointerUp = true;
    state_.pointerHeld = false;
}

void SdlInput::moveTo(SDL_FPoint at) {
    state_.pointerX = at.x;
    state_.pointerY = at.y;
}

// SDL gives finger positions as fractions of the window, so they are scaled to window coordinates
// first: 0.5 across a window 800 wide becomes 400, which windowToDesign then converts as it does a
// mouse position.
SDL_FPoint SdlInput::fingerToDesign(float x, float y) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(renderer_.window(), &width, &height);
    return renderer_.windowToDesign(x * static_cast<float>(width), y * static_cast<float>(height));
}

}  // namespace sdl2
