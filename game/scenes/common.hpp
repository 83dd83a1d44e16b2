// What every scene has: the camera, the sound and music players, screen fitting, text labels.
#pragma once

#include <string>
#include <vector>

#include "app/Main/App/shell_services.hpp"
#include "engine/components.hpp"
#include "engine/world.hpp"

namespace scenes {

using Tovrin::Main::App::localized;

void addCommonObjects(engine::World& world);
// A backdrop of the 7.2 x 12.8 screen, with the sides a wider window shows.
engine::GameObject& backdrop(engine::World& world, const char* name, const std::string& image, float z);
// A dark shade over the whole window behind a panel.
engine::GameObject& screenShade(engine::World& world, engine::GameObject& parent, float opacity, float z);
// Scales the objects on both axes by how far the screen's shape is from the 540 x 960 design.
void fitToScreen(engine::GameObject& holder, std::vector<engine::Ref<engine::GameObject>> objects);
// A label fitted to a box of its own units (see TextLabel::setBox); a zero box leaves it unfitted.
engine::TextLabel& textLabel(engine::World& w, const char* name, engine::GameObject* parent, engine::Vec3 at,
                             float size, int align, engine::Color color = {1, 1, 1, 1},
                             engine::Vec2 box = {});
// A gold title over a darker copy of itself, for ribbons and banners.
void goldTitle(engine::World& w, engine::GameObject& parent, const std::string& text, engine::Vec3 at,
               float size, engine::Vec2 box);

}  // namespace scenes
