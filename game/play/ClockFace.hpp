// The clock's face beside its bar: minutes and seconds left, red and pulsing in the last 20 s, a tick
// for each of the last ten.
#pragma once

#include <string>

#include "engine/components.hpp"
#include "engine/world.hpp"

class ClockFace : public engine::Behaviour {
public:
    static constexpr int kWarningSeconds = 20;
    static constexpr int kTickingSeconds = 10;

    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::SpriteRenderer> fill;  // the bar's picture, tinted with the warning
    engine::Ref<engine::GameObject> icon;      // the stopwatch, which pulses with the seconds

    void frame() override;
    // "3:20" for 200 s: whole seconds, rounded up, so that 0:00 shows only when time is up.
    static std::string text(float secondsLeft);
    bool warning() const { return warning_; }

private:
    int shown_ = -1;
    bool warning_ = false;
    bool pulsing_ = false;
    void setWarning(bool on);
    void pulse(float k);
};
