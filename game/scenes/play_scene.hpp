// The play scene "PlayScene": board, pieces, HUD, pause panel and every template they use.
#pragma once

#include "engine/world.hpp"
#include "navigation/GlobalConsts.hpp"

namespace scenes {

inline constexpr const char* kPlayScene = GlobalConsts::SCENE_PLAY;

// World units: the camera shows 7.2 x 12.8; the board's cells are kCellSize apart.
inline constexpr float kCameraHalfHeight = 6.4f;
inline constexpr float kCellSize = 0.957f;
inline constexpr float kBoardY = -3.83f;
inline constexpr float kBoardStartX = 6.13f;

void buildPlayScene(engine::World& world);

}  // namespace scenes
