// Resets the combo when no piece was cleared since the last tick of a 1.2 s ticker.
#pragma once

#include "engine/world.hpp"

class EffectTimer : public engine::Behaviour {
public:
    float ComboResetTime = 1.2f;

    void firstFrame() override;

private:
    engine::Sequence ticker();
};
