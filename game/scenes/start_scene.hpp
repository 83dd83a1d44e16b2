// The start scene "StartScene": the title over drifting jewels; a tap starts the first level.
#pragma once

#include "engine/world.hpp"

namespace scenes {

inline constexpr const char* kStartScene = "StartScene";

void buildStartScene(engine::World& world);
// Sets up map level n (1 to 297) or, with n = 0, the classic board, and loads the play scene.
void startLevel(engine::World& world, int n, bool now = false);

}  // namespace scenes
