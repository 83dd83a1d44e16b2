// The controls read the pointer themselves, so they work while game time stands still.
#include "engine/controls.hpp"

#include "engine/world.hpp"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == on_) return;
    setIsOnWithoutNotify(on);
    if (onValueChanged) onValueChanged(on_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    on_ = on;
    show();
}

void Toggle::frame() {
    const Input& in = world().input();
    if (!in.pointerDown) return;
    if (world().hitTest(world().screenToWorld(in.pointer)) == &gameObject()) setIsOn(!on_);
}

void Toggle::show() {
    if (auto* sprite = gameObject().get<SpriteRenderer>()) sprite->setSprite(on_ ? onSprite : offSprite);
}

void Button::frame() {
    const Input& in = world().input();
    // A hit test walks every object, so it is asked only on the frames a touch begins or ends.
    if (!in.pointerDown && !(pressed_ && in.pointerUp)) return;
    const bool over = world().hitTest(world().screenToWorld(in.pointer)) == &gameObject();
    if (in.pointerDown && over) {
        pressed_ = true;
        show(true);
    }
    if (!pressed_ || !in.pointerUp) return;
    pressed_ = false;
    show(false);
    if (over && onClick) onClick();
}

void Button::disabled() {
    pressed_ = false;
    show(false);
}

void Button::show(bool pressed) {
    GameObject& o = gameObject();
    if (pressed && !sunk_) {
        restScale_ = o.localScale();
        o.setLocalScale({restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z});
        sunk_ = true;
    } else if (!pressed && sunk_) {
        o.setLocalScale(restScale_);
        sunk_ = false;
    }
    const Sprite& picture = pressed ? pressedSprite : restSprite;
    if (!picture) return;
    if (auto* sprite = gameObject().get<SpriteRenderer>()) sprite->setSprite(picture);
}

}  // namespace engine
