// The sides are a picture of their own so that a window of the design's shape or narrower never draws them.
#include "presentation/Backdrop.hpp"

#include "engine/world.hpp"

void Backdrop::frame() {
    if (!backdrop || !sides) return;
    const int w = world().screenWidth(), h = world().screenHeight();
    if (backdrop->sprite().image == shownFor_ && w == width_ && h == height_) return;
    shownFor_ = backdrop->sprite().image;
    width_ = w;
    height_ = h;
    const engine::Camera* camera = world().firstOfType<engine::Camera>();
    const float design =
        camera ? static_cast<float>(camera->designWidth) / static_cast<float>(camera->designHeight)
               : 540.0f / 960.0f;
    sides->setVisible(h > 0 && static_cast<float>(w) / static_cast<float>(h) > design + 1e-3f);
    const std::string& image = backdrop->sprite().image;
    const auto dot = image.rfind('.');
    sides->setSprite({image.substr(0, dot) + "_wide" + (dot == std::string::npos ? "" : image.substr(dot)),
                      backdrop->sprite().width * sidesScale, backdrop->sprite().height});
}
