// A button of the app shell's panels: a plate with a label that acts a moment after it is pressed.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/components.hpp"

namespace Tovrin::Main::App {

// Needs a TouchArea on its object; dims its plate and label while not interactable.
class PanelButton : public engine::Behaviour {
public:
    std::function<void()> onClick;
    engine::Ref<engine::SpriteRenderer> plate;
    engine::Ref<engine::TextLabel> label;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    void enabled() override;
    void frame() override;

private:
    void show();
    bool interactable_ = true;
    std::uint64_t pressedAt_ = 0;  // frame of the press that is about to act; 0 for none
};

}  // namespace Tovrin::Main::App
