// The width follows the window only when its shape changes; the picture is never narrower than designed.
#include "presentation/CoverWidth.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

void CoverWidth::frame() {
    if (!picture) return;
    const int w = world().screenWidth(), h = world().screenHeight();
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    const engine::Camera* camera = world().firstOfType<engine::Camera>();
    if (!camera || h <= 0) return;
    const float shown = 2 * camera->orthographicSize * static_cast<float>(w) / static_cast<float>(h);
    const float scale = std::fabs(picture->gameObject().worldScale().x);
    engine::Sprite wide = picture->sprite();
    wide.width = std::max(designWidth, scale > 0 ? shown / scale : designWidth);
    picture->setSprite(wide);
}
