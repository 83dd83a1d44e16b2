// Keyboard and gamepad focus: which touch areas a key can reach, where an arrow goes, and the focus frame.
#include "engine/focus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/components.hpp"
#include "engine/world.hpp"

namespace engine {
namespace {

constexpr float kSideways = 3;
// A touch area this much of the screen or more is a shade that catches presses, not a control.
constexpr float kLargestControl = 0.5f;
constexpr float kFrameWidth = 4;
constexpr float kFrameGap = 2;
constexpr platform::Color kFrameColour{1.0f, 0.84f, 0.29f, 1};
constexpr platform::Color kFrameEdge{0.12f, 0.08f, 0.02f, 0.85f};
constexpr int kFocusLayer = 2;

Vec2 centreOf(const platform::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

bool readsBefore(const platform::Rect& a, const platform::Rect& b) {
    // Rows are told apart by their centres; within half a height they count as one row.
    const Vec2 ca = centreOf(a), cb = centreOf(b);
    if (std::fabs(ca.y - cb.y) > std::min(a.h, b.h) / 2) return ca.y < cb.y;
    return ca.x < cb.x;
}

// How far an arrow has to go to reach a point, or none when the point does not lie that way.
std::optional<float> arrowDistance(platform::NavKey key, Vec2 from, Vec2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    float along = 0, across = 0;
    switch (key) {
        case platform::NavKey::Left: along = -dx, across = dy; break;
        case platform::NavKey::Right: along = dx, across = dy; break;
        case platform::NavKey::Up: along = -dy, across = dx; break;
        case platform::NavKey::Down: along = dy, across = dx; break;
        default: return std::nullopt;
    }
    if (along < 1) return std::nullopt;
    return along + kSideways * std::fabs(across);
}

}  // namespace

std::optional<std::size_t> moveFocus(const std::vector<FocusTarget>& targets, std::optional<Vec2> from,
                                     platform::NavKey key, Vec2 home) {
    if (targets.empty()) return std::nullopt;
    auto nearest = [&](Vec2 point) {
        std::size_t best = 0;
        float bestDistance = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const Vec2 c = centreOf(targets[i].rect);
            const float d = std::hypot(c.x - point.x, c.y - point.y);
            if (d < bestDistance) bestDistance = d, best = i;
        }
        return best;
    };
    if (!from) {
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (targets[i].first) return i;
        return nearest(home);
    }
    if (key == platform::NavKey::Next || key == platform::NavKey::Previous) {
        std::vector<std::size_t> order(targets.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return readsBefore(targets[a].rect, targets[b].rect); });
        const std::size_t here = nearest(*from);
        const auto at = std::find(order.begin(), order.end(), here) - order.begin();
        const auto n = static_cast<std::ptrdiff_t>(order.size());
        return order[static_cast<std::size_t>((at + (key == platform::NavKey::Next ? 1 : n - 1)) % n)];
    }
    std::optional<std::size_t> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto d = arrowDistance(key, *from, centreOf(targets[i].rect));
        if (d && *d < bestDistance) bestDistance = *d, best = i;
    }
    return best;
}

std::vector<FocusTarget> KeyFocus::targets(World& world) const {
    std::vector<FocusTarget> found;
    const Camera* camera = world.mainCamera();
    if (!camera) return found;
    const float designWidth = static_cast<float>(camera->designWidth);
    const float designHeight = static_cast<float>(camera->designHeight);
    const float screen = designWidth * designHeight;
    // A window wider than the design shows more at its sides; what lies beyond them is off the screen.
    const float shownWidth = std::max(designWidth, static_cast<float>(world.screenWidth()) * designHeight /
                                                       static_cast<float>(std::max(world.screenHeight(), 1)));
    for (GameObject* o : world.touchable()) {
        const platform::Rect rect = o->get<TouchArea>()->screenRect(*camera);
        if (rect.w * rect.h >= kLargestControl * screen) continue;
        const Vec2 c = centreOf(rect);
        if (std::fabs(c.x - designWidth / 2) > shownWidth / 2 || c.y < 0 || c.y > designHeight) continue;
        // Only what a finger at its centre would press: nothing under a dialog or a shade.
        if (world.hitTest(world.screenToWorld(centreOf(rect))) != o) continue;
        found.push_back({o, rect, o->get<TouchArea>()->firstFocus});
    }
    return found;
}

void KeyFocus::showAt(World& world, const FocusTarget& target) {
    focused_ = target.object;
    at_ = centreOf(target.rect);
    shown_ = true;
    world.markDrawingChanged();
}

void KeyFocus::step(World& world, platform::NavKey key, bool pointerPressed) {
    blocked_ = platform::NavKey::None;
    if (pointerPressed && shown_) {
        shown_ = false;
        world.markDrawingChanged();
    }
    if (key == platform::NavKey::None || key == platform::NavKey::Pause) return;
    const std::vector<FocusTarget> all = targets(world);
    auto here = std::find_if(all.begin(), all.end(),
                             [&](const FocusTarget& t) { return t.object == focused_.get(); });
    const bool seen = shown_ && here != all.end();
    // A jewel that cleared leaves its place to the next one, which takes the focus over; a dialog that
    // opened hides what was focused, and the focus starts again from the middle of the screen.
    if (here == all.end() && shown_ && at_) {
        here = std::find_if(all.begin(), all.end(), [&](const FocusTarget& t) {
            return at_->x >= t.rect.x && at_->x <= t.rect.x + t.rect.w && at_->y >= t.rect.y &&
                   at_->y <= t.rect.y + t.rect.h;
        });
    }
    if (here == all.end()) {
        const Camera* camera = world.mainCamera();
        const Vec2 middle = camera ? Vec2{camera->designWidth / 2.0f, camera->designHeight / 2.0f} : Vec2{};
        if (const auto first = moveFocus(all, std::nullopt, key, middle)) showAt(world, all[*first]);
        return;
    }
    if (key == platform::NavKey::Select) {
        // Nothing is pressed that was not in sight: a select on a focus not shown only shows it.
        if (!seen) {
            showAt(world, *here);
            return;
        }
        const Vec2 c = centreOf(here->rect);
        world.injectPointer(true, c);
        world.injectPointer(false, c);
        return;
    }
    if (!seen) {
        showAt(world, *here);
        return;
    }
    if (const auto next = moveFocus(all, centreOf(here->rect), key, centreOf(here->rect))) {
        showAt(world, all[*next]);
    } else {
        blocked_ = key;
    }
}

void KeyFocus::draw(World& world, FrameBuilder& frame) const {
    if (!shown_) return;
    GameObject* o = focused_.get();
    const Camera* camera = world.mainCamera();
    if (!o || !o->activeInHierarchy() || !camera) return;
    const TouchArea* area = o->get<TouchArea>();
    if (!area || !area->on) return;
    const platform::Rect r = area->screenRect(*camera);
    auto bar = [&](float x, float y, float w, float h, const platform::Color& colour) {
        platform::DrawItem& item = frame.add(0, kFocusLayer, platform::DrawItem::Kind::Fill);
        item.cx = x + w / 2;
        item.cy = y + h / 2;
        item.w = w;
        item.h = h;
        item.color = colour;
    };
    // A dark edge round a bright frame, so it reads on light and dark art alike.
    for (const auto& [inset, width, colour] : {std::tuple{kFrameGap - 1, kFrameWidth + 2, kFrameEdge},
                                               std::tuple{kFrameGap, kFrameWidth, kFrameColour}}) {
        const float x = r.x - inset - width, y = r.y - inset - width;
        const float w = r.w + 2 * (inset + width), h = r.h + 2 * (inset + width);
        bar(x, y, w, width, colour);
        bar(x, y + h - width, w, width, colour);
        bar(x, y + width, width, h - 2 * width, colour);
        bar(x + w - width, y + width, width, h - 2 * width, colour);
    }
}

}  // namespace engine
