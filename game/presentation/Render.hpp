// The behaviour on a piece's visual child: gives the scene's animations a way to set "state".
#pragma once

#include "engine/components.hpp"

class Render : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> Anim;
    void firstFrame() override { Anim = gameObject().get<engine::Animator>(); }
    void defautanimationstate(int state) {
        if (Anim) Anim->setInteger("state", state);
    }
};
