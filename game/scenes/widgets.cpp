// Buttons show their pressed picture while held; captions sit on the plate, in front of it.
#include "scenes/widgets.hpp"

#include "scenes/clips.hpp"
#include "scenes/common.hpp"

namespace scenes {

using engine::GameObject;
using engine::World;

// The control must already have a touch area, as those from button and captionButton do. It
// returns the same object, so the call can wrap either of them.
GameObject& focusFirst(GameObject& control) {
    control.get<engine::TouchArea>()->firstFocus = true;
    return control;
}

// A square button whose touch area matches its picture. Each picture needs a second one named with
// "_pressed": "x" also needs "x_pressed".
GameObject& button(World& w, GameObject& parent, const char* name, const std::string& picture,
                   engine::Vec2 at, float size, std::function<void()> action) {
    auto& o = spriteObject(w, name, &parent, art::sprite(picture), size, size, -0.3f);
    o.setLocalPosition({at.x, at.y, -0.3f});
    auto& area = o.add<engine::TouchArea>();
    area.width = area.height = size;
    auto& b = o.add<engine::Button>();
    b.restSprite = {art::sprite(picture), size, size};
    b.pressedSprite = {art::sprite(picture + "_pressed"), size, size};
    b.onClick = std::move(action);
    return o;
}

// Works like button, but for a rectangle and with the depth taken from at. The plate also needs
// its "_pressed" picture.
GameObject& captionButton(World& w, GameObject& parent, const char* name, const std::string& plate,
                          const std::string& caption, engine::Vec3 at, engine::Vec2 size,
                          std::function<void()> action) {
    auto& o = spriteObject(w, name, &parent, art::sprite(plate), size.x, size.y);
    o.setLocalPosition(at);
    auto& area = o.add<engine::TouchArea>();
    area.width = size.x;
    area.height = size.y;
    auto& b = o.add<engine::Button>();
    b.restSprite = {art::sprite(plate), size.x, size.y};
    b.pressedSprite = {art::sprite(plate + "_pressed"), size.x, size.y};
    b.onClick = std::move(action);
    // The caption scales with the plate: on one of 3 by 1 the text size is 0.42 in a box of 2.52
    // by 0.66, set 0.04 below the middle.
    auto& text = engine::textLabel(w, "Caption", &o, {0, -0.04f * size.y, -0.1f}, 0.42f * size.y, 0, {1, 1, 1, 1},
                           {0.84f * size.x, 0.66f * size.y});
    text.setText(caption);
    return o;
}

// Call it once for a panel, since each call adds an animator.
void easeInWhenShown(GameObject& panel) {
    auto& animator = panel.add<engine::Animator>();
    animator.entryClip = clips::panelIn;
}

}  // namespace scenes
