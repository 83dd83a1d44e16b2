// The first level's guided swap: once play is live it points a hand at a swap the move finder knows, and
// goes for good after the player's first swap.
#pragma once

#include "engine/components.hpp"
#include "engine/world.hpp"
#include "rules/Supporter.hpp"

class SwapMarker;

class SwapGuide : public engine::Behaviour {
public:
    engine::Ref<SwapMarker> marker;

    void frame() override;

private:
    Supporter finder_;
    void end();
};
