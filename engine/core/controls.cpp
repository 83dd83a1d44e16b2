// The switch reads the pointer itself, so it works while game time stands still.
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
    if (auto* sprite = gameObject().get<SpriteRenderer>()) sprite->sprite = on_ ? onSprite : offSprite;
}

}  // namespace engine
