// The star flies at its own pace; its picture on the piece starts to glow 2.24 s after placement.
#include "play/StarMove.hpp"

#include <cmath>

#include "board/Jewel.hpp"
#include "state/PlaySession.hpp"

namespace {

// Distance at which an axis jumps onto its target; at 60 frames a second a step is 0.1 along x and
// about 0.13 along y.
constexpr float kSnap = 0.15f;
constexpr float kSpeedX = 6.0f;
constexpr float kSpeedY = 8.0f;

}  // namespace

void StarMove::created() { start("flying star", arrive()); }

engine::Sequence StarMove::arrive() {
    co_await engine::seconds(0.74);
    co_await engine::seconds(1.5);
    // Looked up after both waits, since the star may have gone meanwhile; the flying object is
    // destroyed either way.
    if (const Jewel* star = playSession(world()).MapLoader.starwin.get()) {
        engine::GameObject* render = star->render();
        if (engine::GameObject* marker = render ? render->findChild("StarWin(Clone)") : nullptr) {
            if (auto* anim = marker->getInChildren<engine::Animator>()) anim->setEnabled(true);
        }
    }
    world().destroy(&gameObject());
}

void StarMove::frame() {
    const Jewel* star = playSession(world()).MapLoader.starwin.get();
    if (!star) return;
    const engine::Vec3 target = star->gameObject().worldPosition();
    // Refilled from the piece each frame, so the flight follows a star that is itself moving, even
    // after step has cleared a target to -1.
    X = target.x;
    Y = target.y;
    const engine::Vec3 p = gameObject().localPosition();
    if (X != -1 && p.x != X) MoveToX(X);
    if (Y != -1 && p.y != Y) MoveToY(Y);
}

void StarMove::MoveToX(float x) { step(x, X, 0, kSpeedX); }

void StarMove::MoveToY(float y) { step(y, Y, 1, kSpeedY); }

// Each axis moves on its own, so the shorter leg may finish first. From x = 2 towards 5, a frame
// of 1/60 s gives 2.1.
void StarMove::step(float to, float& target, int axis, float speed) {
    engine::Vec3 p = gameObject().localPosition();
    float& at = axis == 0 ? p.x : p.y;
    if (std::fabs(to - at) <= kSnap) {
        at = to;
        target = -1;
    } else {
        at += (at > to ? -1 : 1) * speed * world().time().smoothDeltaTime;
    }
    gameObject().setLocalPosition(p);
}
