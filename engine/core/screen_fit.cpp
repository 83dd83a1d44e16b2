// Covering is worked out again only when the window, the object's placement or the camera moved.
#include "engine/screen_fit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace engine {

// Fits the design to windows of another shape. designFit divides the window's aspect ratio by the
// design's: 1920 by 1080 over 1440 by 1080 gives about 1.33, capped by maxScale if that is above
// 0. CoverWindow compares the current placement with the last one it saw and, on a difference,
// sizes the picture and the optional block to reach past the window's edges.
float designFit(int screenWidth, int screenHeight, int baseWidth, int baseHeight, float maxScale) {
    if (screenWidth <= 0 || screenHeight <= 0 || baseWidth <= 0 || baseHeight <= 0) return 1;
    const float base = static_cast<float>(baseWidth) / static_cast<float>(baseHeight);
    const float target = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const float scale = target / base;
    return maxScale > 0 ? std::min(scale, maxScale) : scale;
}

void CoverWindow::frame() {
    if (!picture) return;
    const Camera* camera = world().firstOfType<Camera>();
    const int w = world().screenWidth(), h = world().screenHeight();
    if (!camera || w <= 0 || h <= 0) return;
    const GameObject& o = gameObject();
    const Seen now{w, h, o.worldPosition(), o.worldScale(), camera->gameObject().worldPosition()};
    if (now == seen_) return;
    // The sprite is kept from before the first enlargement; measuring the enlarged one instead
    // would never let the picture shrink again.
    if (!made_) made_ = picture->sprite();
    seen_ = now;
    const float sx = std::fabs(now.scale.x), sy = std::fabs(now.scale.y);
    if (sx <= 0 || sy <= 0 || made_.width <= 0 || made_.height <= 0) return;
    // orthographicSize is half the shown height: 5 shows 10 units, and in a 1600 by 800 window 20
    // across.
    const float shownHeight = 2 * camera->orthographicSize;
    const float shownWidth = shownHeight * static_cast<float>(w) / static_cast<float>(h);
    // From the object's centre to the farther edge of the window, on each side, in the object's own units.
    const float width = (shownWidth + 2 * std::fabs(now.position.x - now.camera.x)) / sx;
    // The offset counts twice because the size spans both sides of the centre: 3 units off needs 6
    // more.
    const float height = (shownHeight + 2 * std::fabs(now.position.y - now.camera.y)) / sy;
    Sprite cover = made_;
    if (keepShape) {
        // One factor for both axes keeps the proportions, and the greater need decides: 4 by 2
        // that must fill 8 by 6 grows by 3 to 12 by 6.
        const float grow = std::max({1.0f, width / made_.width, height / made_.height});
        cover.width = made_.width * grow;
        cover.height = made_.height * grow;
    } else {
        cover.width = std::max(made_.width, width);
        cover.height = std::max(made_.height, height);
    }
    picture->setSprite(cover);
    if (block) {
        block->width = cover.width;
        block->height = cover.height;
    }
}

}  // namespace engine
