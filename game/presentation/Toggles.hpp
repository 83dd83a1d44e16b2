// The music, sound and reduced-motion switches: they show the stored choice and change it.
#pragma once

#include "engine/controls.hpp"

class ToggleMusic : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> MyToggle;
    void enabled() override;
    void SwitchMusic(bool newValue);
};

class ToggleSound : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> MyToggle;
    void enabled() override;
    void SwitchSound(bool newValue);
};

class ToggleMotion : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> MyToggle;
    void enabled() override;
    void SwitchMotion(bool reduced);
};
