// The "reduced motion" setting: no screen shake, and softer flashes and beams.
#pragma once

#include "engine/world.hpp"

namespace presentation {

inline constexpr const char* kReducedMotionKey = "reduced_motion";

inline bool reducedMotion(engine::World& world) {
    return world.preferences().getString(kReducedMotionKey, "OFF") == "ON";
}

// How strong a flash or beam is drawn: full, or toned down under reduced motion.
inline float flashStrength(engine::World& world) { return reducedMotion(world) ? 0.45f : 1.0f; }

}  // namespace presentation
