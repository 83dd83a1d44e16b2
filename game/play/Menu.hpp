// The play HUD's state: whether the level is live, won or lost, and the clock and classic progress bonuses.
#pragma once

#include <cstdint>

#include "engine/world.hpp"

class Menu : public engine::Behaviour {
public:
    static bool isRun;
    static bool IsWin;
    static bool IsLose;
    static std::int64_t scorebar;

    engine::Ref<engine::GameObject> WinUI;
    engine::Ref<engine::GameObject> LoseUI;

    void firstFrame() override;
    void Win();
    void timeinc(float time);
    void scoreinc(std::int64_t score);

private:
    engine::Sequence wait();
    engine::Sequence inctimepersecond(float time);
    engine::Sequence incscorepersecond(std::int64_t score);
};
