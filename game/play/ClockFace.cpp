// The face follows the session's clock whatever moves it (the countdown, a clock piece's bonus); it ticks
// only while the clock runs, and it pulses in poses a few times a second, so a still board stays cheap.
#include "play/ClockFace.hpp"

#include <cmath>
#include <numbers>

#include "presentation/Sound.hpp"
#include "state/PlaySession.hpp"

using Brisella::Scripts::Music::Sound;

namespace {

int wholeSecondsLeft(float secondsLeft) {
    return secondsLeft > 0 ? static_cast<int>(std::ceil(secondsLeft)) : 0;
}

}  // namespace

std::string ClockFace::text(float secondsLeft) {
    const int s = wholeSecondsLeft(secondsLeft);
    const int rest = s % 60;
    return std::to_string(s / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void ClockFace::frame() {
    const PlaySession& session = playSession(world());
    if (!session.mapMode()) return;
    const float left = session.MapLoader.time;
    const int seconds = wholeSecondsLeft(left);
    const bool running = session.phase.isRun();
    if (seconds != shown_) {
        if (running && shown_ > seconds && seconds >= 1 && seconds <= kTickingSeconds) Sound::tick(world());
        shown_ = seconds;
        if (label) label->setText(text(left));
    }
    setWarning(seconds <= kWarningSeconds && !session.phase.IsWin());
    if (warning_ && running) {
        constexpr double kPosesPerSecond = 15, kBeatsPerSecond = 2;
        const double t = std::floor(world().time().time * kPosesPerSecond) / kPosesPerSecond;
        pulse(static_cast<float>(std::fabs(std::sin(t * std::numbers::pi * kBeatsPerSecond))));
        pulsing_ = true;
    } else if (pulsing_) {
        pulse(0);
        pulsing_ = false;
    }
}

void ClockFace::setWarning(bool on) {
    if (on == warning_) return;
    warning_ = on;
    const engine::Color red{1, 0.3f, 0.25f, 1}, white{1, 1, 1, 1};
    if (label) label->setColor(on ? red : white);
    if (fill) fill->setColor(on ? engine::Color{1, 0.35f, 0.3f, 1} : white);
}

void ClockFace::pulse(float k) {
    const float s = 1 + 0.18f * k;
    if (label) label->gameObject().setLocalScale({s, s, 1});
    if (icon) icon->setLocalScale({s, s, 1});
}
