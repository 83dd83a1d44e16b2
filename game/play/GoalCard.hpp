// The card that tells the level's goal as it starts: it comes in while the board slides in and is gone by
// the time play is live, or at the first touch.
#pragma once

#include "engine/components.hpp"
#include "engine/world.hpp"

class GoalCard : public engine::Behaviour {
public:
    static constexpr double kShowAt = 0.25;  // seconds after the scene starts
    static constexpr double kHideAt = 4.4;   // its fade ends before the level goes live at 5 s
    static constexpr double kFadeOut = 0.3;

    engine::Ref<engine::GameObject> card;  // inactive until shown; its animator plays "in" when switched on
    engine::Ref<engine::Animator> animator;

    void firstFrame() override;
    void frame() override;

private:
    double startedAt_ = 0;
    bool dismissed_ = false;
    engine::Sequence showThenFade();
};
