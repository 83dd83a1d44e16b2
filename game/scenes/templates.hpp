// Templates of the play scene: cells, overlays, pieces, markers and effects.
#pragma once

#include <string>

#include "engine/world.hpp"

namespace scenes {

// An object showing one sprite of the given size (world units at scale 1).
engine::GameObject& spriteObject(engine::World& world, const std::string& name, engine::GameObject* parent,
                                 const std::string& image, float w, float h, float z = 0);

engine::Template cellTemplate();
engine::Template jewelTemplate();
engine::Template selectionFrameTemplate();
engine::Template clockMarkerTemplate();
engine::Template starMarkerTemplate();
engine::Template noMoveBannerTemplate();
// The level banner, and the banner of the level's number whose children 0 and 1 show its two digits.
engine::Template levelBannerTemplate();
engine::Template levelNumberTemplate();
// The star that flies to the star piece; it carries the StarMove behaviour.
engine::Template flyingStarTemplate();
engine::Template goldStarTemplate();

}  // namespace scenes
