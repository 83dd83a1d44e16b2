// The game layer root that the application object makes at start; the game itself runs in its scenes.
#pragma once

#include <string>

#include "engine/world.hpp"

namespace Tovrin::GameLayer {

class MainGame : public engine::Behaviour {
public:
    static inline const std::string Tag = "{Tovrin.GameLayer.MainGame}";
    void StartGame();
};

}  // namespace Tovrin::GameLayer
