// The shake fades as it runs and always returns the camera to where it rested.
#include "presentation/CameraShake.hpp"

#include <cmath>

#include "presentation/Motion.hpp"

namespace {

constexpr double kLength = 0.28;     // seconds
constexpr float kAmplitude = 0.07f;  // world units, about five design pixels

}  // namespace

void CameraShake::kick() {
    if (presentation::reducedMotion(world())) return;
    if (endsAt_ < 0) rest_ = gameObject().localPosition();
    endsAt_ = world().time().time + kLength;
}

void CameraShake::frame() {
    if (endsAt_ < 0) return;
    const double left = endsAt_ - world().time().time;
    if (left <= 0) {
        gameObject().setLocalPosition(rest_);
        endsAt_ = -1;
        return;
    }
    const float fade = static_cast<float>(left / kLength);
    const float t = static_cast<float>(world().time().time);
    gameObject().setLocalPosition({rest_.x + kAmplitude * fade * std::sin(t * 71.0f),
                                   rest_.y + kAmplitude * fade * std::cos(t * 53.0f), rest_.z});
}
