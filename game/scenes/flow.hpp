// The chain of scenes: every scene registered by name, and the start of a level from the command line.
#pragma once

#include "engine/world.hpp"

namespace scenes {

void registerScenes(engine::World& world);
// Sets up map level n (1 to 297) from the stored progress or, with n = 0, the classic board, and loads
// the play scene; a level that cannot be played quits the game.
void startLevel(engine::World& world, int n, bool now = false);

}  // namespace scenes
