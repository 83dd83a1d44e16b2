// Rescales chosen objects by how far the screen's aspect ratio is from the design's, at scene start and
// whenever the screen changes shape.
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
    float maxScale = 0;  // above 0, the most the objects are ever grown
    std::vector<engine::Ref<engine::GameObject>> objectsToScale;

    void firstFrame() override;
    void frame() override;

private:
    void fit();
    std::vector<engine::Vec3> restScales_;  // the objects' scales before any fitting
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

}  // namespace Brisella::Scripts::Screen

