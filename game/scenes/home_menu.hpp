// The home menu's panels, built into any scene that can bring the menu up.
#pragma once

#include "engine/world.hpp"
#include "navigation/MainMenu.hpp"

namespace scenes {

// showOnStart: the home scene shows the menu at once; other scenes keep it for ShowMainMenu.
MainMenu& addHomeMenu(engine::World& w, bool showOnStart);

}  // namespace scenes
