// What every scene has: the camera, the sound and music players, screen fitting, text labels.
#pragma once

#include <string>
#include <vector>

#include "app/shell_services.hpp"
#include "engine/components.hpp"
#include "engine/world.hpp"

namespace scenes {


// The design screen: 540 x 960 pixels, shown as 7.2 x 12.8 world units.
inline constexpr int kDesignPixelWidth = 540, kDesignPixelHeight = 960;
inline constexpr float kDesignWidth = 7.2f, kDesignHeight = 12.8f;

void addCommonObjects(engine::World& world);
// A backdrop of the 7.2 x 12.8 screen, with the sides a wider window shows.
engine::GameObject& backdrop(engine::World& world, const char* name, const std::string& image, float z);
// A dark shade over the whole window behind a panel, whatever the panel's fitting.
engine::GameObject& screenShade(engine::World& world, engine::GameObject& parent, float opacity, float z);
// An object at the screen's middle that cuts what is under it to the design screen, so the margins of a
// wider window show only the backdrop.
engine::GameObject& designArea(engine::World& world, const char* name);
// Scales the objects on both axes by how far the screen's shape is from the 540 x 960 design, never up:
// the one fitting of everything drawn over the backdrop. Each keeps its place; it shrinks about its origin.
void fitToScreen(engine::GameObject& holder, std::vector<engine::Ref<engine::GameObject>> objects);
// The same fitting, once, for what a template makes while its scene runs; before its animator starts.
void fitAsMade(engine::World& world, engine::GameObject& object);
// A gold title over a darker copy of itself, for ribbons and banners.
void goldTitle(engine::World& w, engine::GameObject& parent, const std::string& text, engine::Vec3 at,
               float size, engine::Vec2 box);

}  // namespace scenes
