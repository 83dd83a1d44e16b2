// A short, small shake of the camera when a blast goes off; none under reduced motion.
#pragma once

#include "engine/world.hpp"

class CameraShake : public engine::Behaviour {
public:
    void kick();
    void frame() override;

private:
    engine::Vec3 rest_;
    double endsAt_ = -1;  // game time the shake ends; below 0 while the camera rests
};
