// The play scene's dialogs: pause, win and lose, each hidden until the game shows it.
#pragma once

#include "engine/world.hpp"

namespace scenes {

engine::GameObject& pausePanel(engine::World& w);
engine::GameObject& winPanel(engine::World& w);
// The title says "time up" in map mode and "game over" in classic mode.
engine::GameObject& losePanel(engine::World& w, bool mapMode);

}  // namespace scenes
