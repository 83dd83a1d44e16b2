// The strips of the world and level maps: they slide to a target page and count the page when they arrive.
#pragma once

#include "engine/world.hpp"

class StripMove : public engine::Behaviour {
public:
    static constexpr float kIdle = -100;
    float X = kIdle;  // target local x
    bool left = false;
    // The page counter the strip moves, and the last page it may reach.
    int* pageIndex = nullptr;
    int lastPage = 0;

    void frame() override;
    void MoveToX(float x);

protected:
    StripMove(float snap, float speed) : snap_(snap), speed_(speed) {}

private:
    float snap_, speed_;
};

class WorldMove : public StripMove {
public:
    WorldMove() : StripMove(0.15f, 10) {}
};

class GroupMove : public StripMove {
public:
    GroupMove() : StripMove(0.55f, 10) {}
};
