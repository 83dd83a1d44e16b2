// UI controls: an on/off switch that flips when tapped and reports the change.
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

}  // namespace engine
