// Once the star piece is on the board: an arrow bobbing over it and a frame on its goal, the lowest cell of
// the column it is in.
#pragma once

#include "engine/components.hpp"
#include "engine/world.hpp"

class StarGuide : public engine::Behaviour {
public:
    // Children of the board, in its cell units; inactive while there is no star.
    engine::Ref<engine::GameObject> arrow, target;

    void frame() override;
};
