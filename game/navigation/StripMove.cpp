// The page counts when the strip arrives, so swipes during a slide aim at the same page again.
#include "navigation/StripMove.hpp"

#include <cmath>

void StripMove::frame() {
    if (X != kIdle && gameObject().localPosition().x != X) MoveToX(X);
}

void StripMove::MoveToX(float x) {
    engine::Vec3 p = gameObject().localPosition();
    if (std::fabs(x - p.x) > snap_) {
        left = x < p.x;
        p.x += (left ? -1 : 1) * speed_ * world().time().smoothDeltaTime;
        gameObject().setLocalPosition(p);
        return;
    }
    p.x = x;
    gameObject().setLocalPosition(p);
    X = kIdle;
    if (!pageIndex) return;
    if (left && *pageIndex <= lastPage) {
        ++*pageIndex;
    } else if (!left && *pageIndex >= 1) {
        --*pageIndex;
    }
}
