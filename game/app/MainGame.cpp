// The game layer only announces itself: the scenes carry the game.
#include "app/MainGame.hpp"

#include "engine/log.hpp"

namespace Tovrin::GameLayer {

void MainGame::StartGame() { engine::log::info(Tag, ". Start game here."); }

}  // namespace Tovrin::GameLayer
