// The drop timer: one gravity pass and refill 0.45 s after the latest clear began.
#pragma once

#include "engine/world.hpp"

class Process : public engine::Behaviour {
public:
    static float DropTimer;
    static bool showstar;
    bool isdroped = true;
    bool one = false;
    engine::Template star;
    engine::Template stareff;

    void frame() override { DropTimerCd(); }
    void DropTimerCd();
    engine::Sequence AddStarWin();

    static int MaxCell(int x);
    static bool ColumnNull(int x);
};
