// The swipe's reference point trails the pointer by 0.4 s, so a slow drag still reads as a swipe.
#include "navigation/PageSwipe.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Notice.hpp"
#include "app/shell_services.hpp"
#include "navigation/StripMove.hpp"
#include "presentation/Sound.hpp"

using Brisella::Scripts::Music::Sound;

namespace {

// Turns the pages of a horizontal strip by swipe or arrow key and passes plain clicks on to
// ClickProcess. Each frame, TouchProcess compares a held pointer with a reference point, and
// turnTo then sends the strip to its new place, updates the page dots and stores the page.
// restorePage brings the stored page back without travel. Separately, refuse answers a choice that
// is closed with a sound, a shake and a notice.
constexpr float kSwipePixels = 20;
constexpr float kShakeSeconds = 0.4f, kShakeUnits = 0.14f;

}  // namespace

void PageSwipe::frame() { TouchProcess(); }

void PageSwipe::TouchProcess() {
    const engine::Input& in = world().input();
    const engine::Vec3 pointer{in.pointer.x, in.pointer.y, 0};
    if (in.pointerDown) {
        isHold = true;
        isMove = false;
        // Starting the reference at the press keeps the distance from an earlier touch from
        // counting as a swipe.
        previuosPosition = pointer;
    } else if (in.pointerUp) {
        isHold = false;
        // A hold that became a swipe must not also click whatever lies under the pointer on
        // release.
        if (!isMove) {
            if (engine::GameObject* hit = TouchChecker(in.pointer)) ClickProcess(*hit);
        }
    }
    if (isHold) {
        start("swipe reference", refreshPreMousePosition());
        const float dx = pointer.x - previuosPosition.x;
        if (std::fabs(dx) > kSwipePixels) {
            // Set even when there is no page further that way, so a swipe past either end does not
            // turn into a click.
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
    // The pointer is read after the wait, so the reference moves to where the pointer is at that
    // moment.
    const engine::Vec2 p = world().input().pointer;
    previuosPosition = {p.x, p.y, 0};
}

engine::GameObject* PageSwipe::TouchChecker(engine::Vec2 mouseposition) const {
    return world().hitTest(world().screenToWorld(mouseposition));
}

void PageSwipe::turnTo(int page) {
    // Pages lie side by side to the right, so page 2 puts the strip two page widths to the left.
    // Only the target is set here; the page number behind pageIndex() is not written.
    if (worldparent) worldparent->X = -pageWidth() * static_cast<float>(page);
    ButtonBotSetting(page);
    auto& preferences = world().preferences();
    preferences.setInt(preferenceKey(), page);
    preferences.save();  // a refusing store logs; the page is only remembered for this run
}

void PageSwipe::ButtonBotSetting(int index) {
    // Two sprites are needed: index 1 marks the current page's dot, index 0 the others.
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
    // A stored page may lie beyond the pages there are now: 5 with a last page of 3 opens page 3.
    page = std::clamp(static_cast<int>(world().preferences().getInt(preferenceKey(), 0)), 0, lastPage());
    if (worldparent) {
        // The strip keeps the address of the page number itself, so whatever pageIndex() refers to
        // must outlive the strip's use of it.
        worldparent->pageIndex = &page;
        worldparent->lastPage = lastPage();
    }
    // Moves the strip itself instead of setting its target, so the screen opens on the page.
    worldsetposistion(page);
    ButtonBotSetting(page);
}

void PageSwipe::refuse(engine::GameObject& closed, const std::string& term, int number) {
    Sound::unSwap(world());
    // A shake still running on another object ends where it started.
    if (shaken_) shaken_->setLocalPosition(shakenRest_);
    // An object already shaking is off its place, so its stored rest is reused. Taking the current
    // position would let repeated taps shift it for good.
    const engine::Vec3 rest = shaken_.get() == &closed ? shakenRest_ : closed.localPosition();
    shaken_ = &closed;
    shakenRest_ = rest;
    // The new number makes any earlier shake stale; its remaining steps see the mismatch and leave
    // the object alone.
    start("closed shake", shake(&closed, rest, ++shakes_));
    if (!lockedLine) return;
    lockedLine->show(Tovrin::Main::App::localized(world(), term, std::to_string(number)));
}

engine::Sequence PageSwipe::shake(engine::Ref<engine::GameObject> closed, engine::Vec3 rest, int id) {
    // The step holds the handle by reference: the compiler destroys what a co_await's operand owns twice.
    co_await engine::tween(kShakeSeconds, [this, &closed, rest, id](float t) {
        if (!closed || id != shakes_) return;
        // Three full swings that fade out: at t = 1/12 the sine is 1 and the offset is 0.14 *
        // 11/12, about 0.128; at t = 1 it is zero.
        const float swing = kShakeUnits * (1 - t) * std::sin(t * 6 * std::numbers::pi_v<float>);
        closed->setLocalPosition({rest.x + swing, rest.y, rest.z});
    });
    // Only the latest shake may tidy up. An older one would clear shaken_ while the newer shake
    // still needs it.
    if (closed && id == shakes_) {
        closed->setLocalPosition(rest);
        shaken_ = {};
    }
}
