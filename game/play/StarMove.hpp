// The flying star: follows the star piece, and lights the star picture on it when it arrives.
#pragma once

#include "engine/world.hpp"

class StarMove : public engine::Behaviour {
public:
    float X = -1;
    float Y = -1;

    void created() override;
    void frame() override;
    void MoveToX(float x);
    void MoveToY(float y);

private:
    engine::Sequence arrive();
    // One frame towards `to` along x (axis 0) or y (axis 1); target is X or Y, cleared on arrival.
    void step(float to, float& target, int axis, float speed);
};
