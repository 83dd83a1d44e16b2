// The play HUD: the level goes live after the start-up, and the clock and classic progress bonuses; its
// flags are the session's `Menu` fields.
#pragma once

#include <cstdint>

#include "engine/world.hpp"

class Menu : public engine::Behaviour {
public:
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
