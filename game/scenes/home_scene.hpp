// The loading scene and the home scene "HomeScene": the title over drifting jewels and the home menu.
#pragma once

#include "engine/world.hpp"

namespace scenes {

inline constexpr const char* kLoadingScene = "Loading";

void buildLoadingScene(engine::World& world);
void buildHomeScene(engine::World& world);

}  // namespace scenes
