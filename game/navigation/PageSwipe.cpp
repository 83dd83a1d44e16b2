// The swipe's reference point trails the pointer by 0.4 s, so a slow drag still reads as a swipe.
#include "navigation/PageSwipe.hpp"

#include <algorithm>
#include <cmath>

#include "navigation/StripMove.hpp"

namespace {

constexpr float kSwipePixels = 20;

}  // namespace

void PageSwipe::frame() { TouchProcess(); }

void PageSwipe::TouchProcess() {
    const engine::Input& in = world().input();
    const engine::Vec3 pointer{in.pointer.x, in.pointer.y, 0};
    if (in.pointerDown) {
        isHold = true;
        isMove = false;
        previuosPosition = pointer;
    } else if (in.pointerUp) {
        isHold = false;
        if (!isMove) {
            if (engine::GameObject* hit = TouchChecker(in.pointer)) ClickProcess(*hit);
        }
    }
    if (isHold) {
        start("swipe reference", refreshPreMousePosition());
        const float dx = pointer.x - previuosPosition.x;
        if (std::fabs(dx) > kSwipePixels) {
            isMove = true;
            const int page = pageIndex();
            if (dx < 0 && page < lastPage()) {
                turnTo(page + 1);
            } else if (dx > 0 && page >= 1) {
                turnTo(page - 1);
            }
        }
    }
    // Keyboard and gamepad play turn the page with an arrow that has no button further that way.
    const platform::NavKey arrow = world().takeBlockedArrow();
    const int page = pageIndex();
    if (arrow == platform::NavKey::Right && page < lastPage()) turnTo(page + 1);
    if (arrow == platform::NavKey::Left && page >= 1) turnTo(page - 1);
    if (world().takeBackPress()) backKey();
}

engine::Sequence PageSwipe::refreshPreMousePosition() {
    co_await engine::seconds(0.4);
    const engine::Vec2 p = world().input().pointer;
    previuosPosition = {p.x, p.y, 0};
}

engine::GameObject* PageSwipe::TouchChecker(engine::Vec2 mouseposition) const {
    return world().hitTest(world().screenToWorld(mouseposition));
}

void PageSwipe::turnTo(int page) {
    if (worldparent) worldparent->X = -pageWidth() * static_cast<float>(page);
    ButtonBotSetting(page);
    auto& preferences = world().preferences();
    preferences.setInt(preferenceKey(), page);
    preferences.save();  // a refusing store logs; the page is only remembered for this run
}

void PageSwipe::ButtonBotSetting(int index) {
    if (botButtonSprite.size() < 2) return;
    for (std::size_t i = 0; i < botButton.size(); ++i) {
        if (!botButton[i]) continue;
        if (auto* dot = botButton[i]->get<engine::SpriteRenderer>()) {
            dot->setSprite(botButtonSprite[static_cast<int>(i) == index ? 1 : 0]);
        }
    }
}

void PageSwipe::worldsetposistion(int index) {
    if (!worldparent) return;
    engine::GameObject& strip = worldparent->gameObject();
    engine::Vec3 p = strip.localPosition();
    p.x = -pageWidth() * static_cast<float>(index);
    strip.setLocalPosition(p);
}

void PageSwipe::restorePage() {
    int& page = pageIndex();
    page = std::clamp(static_cast<int>(world().preferences().getInt(preferenceKey(), 0)), 0, lastPage());
    if (worldparent) {
        worldparent->pageIndex = &page;
        worldparent->lastPage = lastPage();
    }
    worldsetposistion(page);
    ButtonBotSetting(page);
}
