// What the play scene tells the player beyond the board itself: the goal card, the hint's and the first
// swap's markers, the star's arrow and goal, and the clock's and tiles' counts beside the time bar.
#pragma once

#include "engine/world.hpp"

class Menu;
class SwapMarker;

namespace scenes {

// The bar under the board with its icon; in map mode the tiles left on its left and the seconds on its right.
engine::GameObject& timeBar(engine::World& w, Menu& menu, bool mapMode);
engine::GameObject& goalCard(engine::World& w, bool mapMode);
// Under the board, in its cell units; guide markers carry a hand and a caption.
SwapMarker& swapMarker(engine::World& w, engine::GameObject& board, const char* name, bool guide);
void firstSwapGuide(engine::World& w, engine::GameObject& board);
void starGuide(engine::World& w, engine::GameObject& board);

}  // namespace scenes
