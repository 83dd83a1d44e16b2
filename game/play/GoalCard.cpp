// The card only tells: it takes no touch from the board and changes no timing of the start-up.
#include "play/GoalCard.hpp"

void GoalCard::firstFrame() {
    startedAt_ = world().time().time;
    start("goal card", showThenFade());
}

void GoalCard::frame() {
    if (world().input().pointerDown) dismissed_ = true;
}

engine::Sequence GoalCard::showThenFade() {
    co_await engine::seconds(kShowAt);
    if (!card) co_return;
    if (!dismissed_) {
        card->setActive(true);
        co_await engine::until([this] { return dismissed_ || world().time().time - startedAt_ >= kHideAt; });
        if (animator) animator->play("out");
        co_await engine::seconds(kFadeOut);
    }
    card->setActive(false);
}
