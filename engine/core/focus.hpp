// Keyboard and gamepad play: a focus that walks over what can be touched and presses it as a finger would.
#pragma once

#include <optional>
#include <vector>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "platform/platform.hpp"

namespace engine {

class World;
struct FrameBuilder;

// Something on screen a press can reach, with its touch area in design-screen pixels.
struct FocusTarget {
    GameObject* object = nullptr;
    platform::Rect rect;
    bool first = false;  // where the focus lands first
};

// Where a key moves the focus: the index of the new target, or none when there is nowhere to go. An arrow
// goes to the nearest target that lies that way, distance sideways counting three times, so a step stays
// in its row or column before it jumps across; Next and Previous go through the targets in reading order.
// From nowhere, any key picks the first target marked to be focused first, else the one nearest the given
// point.
std::optional<std::size_t> moveFocus(const std::vector<FocusTarget>& targets, std::optional<Vec2> from,
                                     platform::NavKey key, Vec2 home);

// The world's focus. The moves are fed to the game as the same presses a finger makes, so no rule knows
// about keys. It shows only after a key moved it and hides again when a pointer is pressed.
class KeyFocus {
public:
    void step(World& world, platform::NavKey key, bool pointerPressed);
    // The focus frame, drawn over everything else.
    void draw(World& world, FrameBuilder& frame) const;
    GameObject* focused() const { return focused_.get(); }
    // The arrow of this frame that found nothing further that way, for a screen that pages to take.
    platform::NavKey blockedArrow() const { return blocked_; }

private:
    std::vector<FocusTarget> targets(World& world) const;
    void showAt(World& world, const FocusTarget& target);

    Ref<GameObject> focused_;
    std::optional<Vec2> at_;  // the centre of the last target, to go on from once it is gone
    bool shown_ = false;
    platform::NavKey blocked_ = platform::NavKey::None;
};

}  // namespace engine
