// UI controls: an on/off switch that flips when tapped, and a button that acts on release.
#pragma once

#include <functional>

#include "engine/components.hpp"

namespace engine {

// Needs a TouchArea and a SpriteRenderer on its object; shows onSprite or offSprite.
class Toggle : public Behaviour {
public:
    Sprite onSprite;
    Sprite offSprite;
    std::function<void(bool)> onValueChanged;

    bool isOn() const { return on_; }
    // Sets the value and reports it when it changed.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void enabled() override { show(); }
    void frame() override;

private:
    void show();
    bool on_ = true;
};

// Needs a TouchArea on its object. Acts when the pointer goes up over it after going down on it, so the
// press that opened a dialog and the release that closes one reach nothing beneath. Shows pressedSprite
// while held, when it has one, and sinks to pressedScale of its size.
class Button : public Behaviour {
public:
    Sprite restSprite;
    Sprite pressedSprite;
    float pressedScale = 0.92f;
    std::function<void()> onClick;

    void frame() override;
    void disabled() override;

private:
    void show(bool pressed);
    bool pressed_ = false;
    bool sunk_ = false;
    Vec3 restScale_;
};

}  // namespace engine
