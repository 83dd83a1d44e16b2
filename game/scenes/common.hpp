// What every scene has: the camera, the sound and music players, screen fitting, text labels.
#pragma once

#include <string>
#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"

namespace scenes {

void addCommonObjects(engine::World& world);
// A backdrop of the 7.2 x 12.8 screen, with the sides a wider window shows.
engine::GameObject& backdrop(engine::World& world, const char* name, const std::string& image, float z);
// A dark shade over the whole window behind a panel.
engine::GameObject& screenShade(engine::World& world, engine::GameObject& parent, float opacity, float z);
// Scales the objects on both axes by how far the screen's shape is from the 540 x 960 design.
void fitToScreen(engine::GameObject& holder, std::vector<engine::Ref<engine::GameObject>> objects);
engine::TextLabel& textLabel(engine::World& w, const char* name, engine::GameObject* parent, engine::Vec3 at,
                             float size, int align, engine::Color color = {1, 1, 1, 1});

}  // namespace scenes
