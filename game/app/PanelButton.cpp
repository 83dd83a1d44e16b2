// The press shows for 0.15 s before the button acts; counted in frames, since panels work while time stands
// still.
#include "app/PanelButton.hpp"

#include "engine/world.hpp"

namespace Tovrin::Main::App {
namespace {

constexpr std::uint64_t kPressFrames = 9;
constexpr float kPressedScale = 0.94f;
constexpr float kDimmed = 0.4f;

}  // namespace

void PanelButton::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressedAt_ = 0;
    show();
}

void PanelButton::enabled() {
    pressedAt_ = 0;
    show();
}

void PanelButton::frame() {
    const engine::Input& in = world().input();
    const std::uint64_t now = world().time().frameCount;
    if (pressedAt_ == 0 && interactable_ && in.pointerDown &&
        world().hitTest(world().screenToWorld(in.pointer)) == &gameObject()) {
        pressedAt_ = now;
        show();
        return;
    }
    if (pressedAt_ == 0 || now - pressedAt_ < kPressFrames) return;
    pressedAt_ = 0;
    show();
    if (onClick) onClick();
}

void PanelButton::show() {
    const float scale = pressedAt_ != 0 ? kPressedScale : 1;
    gameObject().setLocalScale({scale, scale, 1});
    const float alpha = interactable_ ? 1 : kDimmed;
    if (plate) plate->setAlpha(alpha);
    if (label) label->setAlpha(alpha);
}

}  // namespace Tovrin::Main::App
