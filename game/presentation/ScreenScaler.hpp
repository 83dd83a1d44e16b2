// Rescales chosen objects at scene start by how far the screen's aspect ratio is from the design's.
#pragma once

#include <vector>

#include "engine/world.hpp"

namespace Brisella::Scripts::Screen {

class ScreenScaler : public engine::Behaviour {
public:
    int baseWidth = 0;
    int baseHeight = 0;
    bool scaleX = false, scaleY = false, scaleZ = false;
    float influenceX = 1, influenceY = 1, influenceZ = 1;
    std::vector<engine::Ref<engine::GameObject>> objectsToScale;

    void firstFrame() override;
};

}  // namespace Brisella::Scripts::Screen

using Brisella::Scripts::Screen::ScreenScaler;
