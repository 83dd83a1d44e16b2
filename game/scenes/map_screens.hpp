// The world map "WorldSelect" and the level map "MapSelect".
#pragma once

#include "engine/world.hpp"

namespace scenes {

void buildWorldSelect(engine::World& world);
void buildMapSelect(engine::World& world);

}  // namespace scenes
