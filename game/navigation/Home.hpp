// The home scene's back key quits the game.
#pragma once

#include "engine/world.hpp"

class Home : public engine::Behaviour {
public:
    void frame() override {
        if (world().takeBackPress()) world().device().quit();
    }
};
