// The play HUD: the level goes live after the start-up, the clock and its bar, the classic progress bar
// and level-up, the clock and classic bonuses, and the win; its flags are the session's `Menu` fields.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/world.hpp"

class Menu : public engine::Behaviour {
public:
    static constexpr float kFullBar = 28.2f;  // the bar's horizontal scale at full length
    static constexpr std::int64_t kClassicLevelPoints = 5000;

    std::vector<engine::Ref<engine::GameObject>> TimeBar;  // entry 1 is the bar
    float value = 0;  // bar scale per second (map mode) or per point (classic mode)
    engine::Ref<engine::GameObject> WinUI;
    engine::Ref<engine::GameObject> LoseUI;
    bool onetime = false;

    void firstFrame() override;
    void frame() override;
    void Win();
    void timeinc(float time);
    void scoreinc(std::int64_t score);

private:
    void timeCountdown();
    void ScoreInc();
    void setBar(float scale);
    engine::Sequence wait();
    engine::Sequence ClassicUplevel();
    engine::Sequence inctimepersecond(float time);
    engine::Sequence incscorepersecond(std::int64_t score);
};
