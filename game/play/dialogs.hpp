// What the win, lose and pause dialogs share: the home menu over the play scene, and the way out to it.
#pragma once

#include <functional>

#include "engine/world.hpp"

namespace dialogs {

// While the home menu is shown the dialogs' buttons do nothing.
bool homeMenuShown(engine::World& world);
void showHomeMenu(engine::World& world);
// "menu": a map level returns to its world's level map, a classic game to the home menu.
void leaveToMenu(engine::World& world);
// "restart" and "next" go on after the advert the ads layer may show first; the action runs once.
void afterAdvert(engine::World& world, std::function<void()> action);

}  // namespace dialogs
