// The drop timer: one gravity pass and refill 0.45 s after the latest clear began.
#pragma once

#include "engine/world.hpp"
#include "rules/board.hpp"

class JewelSpawn;

class Process : public engine::Behaviour {
public:
    bool isdroped = true;
    bool one = false;
    engine::Template star;
    engine::Template stareff;
    engine::Ref<JewelSpawn> spawner;

    void frame() override { DropTimerCd(); }
    void DropTimerCd();
    engine::Sequence AddStarWin();

    static int MaxCell(const rules::Board& b, int x);
    static bool ColumnNull(const rules::Board& b, int x);
};
