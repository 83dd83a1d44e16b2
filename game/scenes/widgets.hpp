// Controls the scenes share: round buttons that act on release, labelled buttons, on/off switches, and
// panels that ease in.
#pragma once

#include <functional>
#include <string>

#include "engine/controls.hpp"
#include "engine/world.hpp"
#include "scenes/art.hpp"
#include "scenes/templates.hpp"

namespace scenes {

// A round button named as the screens expect; the action runs on a release over it. The picture has a
// "_pressed" twin shown while it is held.
engine::GameObject& button(engine::World& w, engine::GameObject& parent, const char* name,
                           const std::string& picture, engine::Vec2 at, float size,
                           std::function<void()> action);
// A wide button with a caption, drawn on the plate picture.
// Marks a control as where keyboard and gamepad focus lands first on its screen.
engine::GameObject& focusFirst(engine::GameObject& control);

engine::GameObject& captionButton(engine::World& w, engine::GameObject& parent, const char* name,
                                  const std::string& plate, const std::string& caption, engine::Vec3 at,
                                  engine::Vec2 size, std::function<void()> action);
// Makes a panel ease in from a little smaller and clear each time it is shown, on real time so that a
// paused game's panels move too.
void easeInWhenShown(engine::GameObject& panel);

// Wraps a member action of a behaviour as a button action that goes quiet with the behaviour.
template <class Target>
std::function<void()> call(Target& target, void (Target::*action)()) {
    return [ref = engine::Ref<Target>(&target), action] {
        if (ref) (ref.get()->*action)();
    };
}

template <class Switch>
void addSwitch(engine::World& w, engine::GameObject* parent, const char* name, const char* icon, float y,
               void (Switch::*change)(bool)) {
    auto& row = w.create(name, parent);
    row.setLocalPosition({0, y, -0.3f});
    auto& picture = spriteObject(w, "Icon", &row, art::sprite(icon), 0.8f, 0.8f);
    picture.setLocalPosition({-1.1f, 0, 0});
    auto& knob = spriteObject(w, "Switch", &row, art::sprite("toggle_on"), 1.6f, 0.8f);
    knob.setLocalPosition({0.7f, 0, 0});
    auto& area = knob.add<engine::TouchArea>();
    area.width = 1.6f;
    area.height = 0.8f;
    auto& toggle = knob.add<engine::Toggle>();
    toggle.onSprite = {art::sprite("toggle_on"), 1.6f, 0.8f};
    toggle.offSprite = {art::sprite("toggle_off"), 1.6f, 0.8f};
    auto& behaviour = knob.add<Switch>();
    behaviour.MyToggle = &toggle;
    toggle.onValueChanged = [target = engine::Ref<Switch>(&behaviour), change](bool on) {
        if (target) (target.get()->*change)(on);
    };
}

}  // namespace scenes
