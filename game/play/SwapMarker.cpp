// Its pulse and the hand's slide take a new pose a few times a second, like the pieces' own loops.
#include "play/SwapMarker.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/Jewel.hpp"
#include "state/PlaySession.hpp"

namespace {

constexpr double kPosesPerSecond = 15;
constexpr double kSlideSeconds = 1.2;  // the hand's trip from one piece to the other and its rest

double posed(double seconds) { return std::floor(seconds * kPosesPerSecond) / kPosesPerSecond; }

void setAlpha(engine::GameObject* o, float a) {
    if (!o) return;
    if (auto* s = o->get<engine::SpriteRenderer>()) s->setAlpha(a);
}

}  // namespace

void SwapMarker::show(Jewel* from, Jewel* to) {
    from_ = from;
    to_ = to;
    if (!from || !to) return;
    gameObject().setActive(true);
    place(world().time().time);
}

void SwapMarker::hide() {
    from_ = nullptr;
    to_ = nullptr;
    gameObject().setActive(false);
}

bool SwapMarker::shown() const { return from_ && to_; }

void SwapMarker::frame() {
    if (!shown() || playSession(world()).phase.over()) {
        hide();
        return;
    }
    place(world().time().time);
}

void SwapMarker::place(double now) {
    const engine::Vec3 a = from_->gameObject().localPosition(), b = to_->gameObject().localPosition();
    constexpr float z = -1.5f;
    if (first) first->setLocalPosition({a.x, a.y, z});
    if (second) second->setLocalPosition({b.x, b.y, z});
    const double t = posed(now);
    const float glow = 0.5f + 0.5f * static_cast<float>(std::cos(t * 2 * std::numbers::pi * 1.5));
    // Only their opacity pulses: a ring that kept its size is drawn from one picture.
    setAlpha(first.get(), 0.7f + 0.3f * glow);
    setAlpha(second.get(), 0.7f + 0.3f * glow);
    if (arrow) {
        const float degrees = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi_v<float>;
        // The arrow nudges towards where the piece goes, in time with the rings.
        const float nudge = 0.08f * (1 - glow);
        const float dx = (b.x - a.x) * nudge, dy = (b.y - a.y) * nudge;
        arrow->setLocalPosition({(a.x + b.x) / 2 + dx, (a.y + b.y) / 2 + dy, z - 0.1f});
        arrow->setLocalRotation({0, 0, degrees});
    }
    if (hand) {
        const double phase = std::fmod(t, kSlideSeconds) / (kSlideSeconds * 0.7);
        const float k = static_cast<float>(std::min(1.0, phase));
        const float eased = k * k * (3 - 2 * k);
        // The fingertip, at the top of the picture, rests on the piece.
        hand->setLocalPosition(
            {a.x + (b.x - a.x) * eased + 0.1f, a.y + (b.y - a.y) * eased - 0.45f, z - 0.2f});
    }
    if (caption) {
        // Across the board, above the pair, or below it on the top rows.
        const float top = std::max(a.y, b.y), bottom = std::min(a.y, b.y);
        caption->setLocalPosition({3, top < 7 ? top + 1.0f : bottom - 1.0f, z - 0.3f});
    }
}
