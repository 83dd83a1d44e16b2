// A narrower screen than the design shrinks the chosen axes; influence sets how much of the ratio applies.
#include "presentation/ScreenScaler.hpp"

#include "engine/log.hpp"
#include "engine/screen_fit.hpp"

namespace Brisella::Scripts::Screen {

void ScreenScaler::firstFrame() {
    // Leaving before fit() avoids a division by a zero design height, and restScales_ stays empty.
    if (baseWidth <= 0 || baseHeight <= 0) {
        engine::log::warning("ScreenScaler: design size ", baseWidth, "x", baseHeight,
                             " is not usable; no fitting");
        setEnabled(false);
        return;
    }
    // A missing object still gets an entry, because fit() pairs the two lists by index;
    // objectsToScale must not grow after this.
    for (auto& o : objectsToScale) restScales_.push_back(o ? o->localScale() : engine::Vec3{1, 1, 1});
    fit();
}

void ScreenScaler::frame() {
    if (world().screenWidth() != fittedWidth_ || world().screenHeight() != fittedHeight_) fit();
}

void ScreenScaler::fit() {
    const float base = static_cast<float>(baseWidth) / static_cast<float>(baseHeight);
    engine::log::info("baseWidth=", baseWidth, "; baseHeight=", baseHeight, "; baseAspectRation=", base);
    const int w = world().screenWidth(), h = world().screenHeight();
    // The size is noted before the early return, so a screen of zero size is not fitted again on
    // each frame, only once its size changes.
    fittedWidth_ = w;
    fittedHeight_ = h;
    if (w <= 0 || h <= 0) return;
    const float target = static_cast<float>(w) / static_cast<float>(h);
    engine::log::info("screenWidth=", w, "; screenHeight=", h, "; targetAspectRatio=", target);
    const float scale = engine::designFit(w, h, baseWidth, baseHeight, maxScale);
    engine::log::info("scale=", scale);
    // Influence 0 leaves the factor at 1 and influence 1 applies the whole scale: a scale of 0.8
    // with influence 0.5 gives 1 - 0.2 * 0.5 = 0.9.
    const float nx = 1 - (1 - scale) * influenceX;
    const float ny = 1 - (1 - scale) * influenceY;
    const float nz = 1 - (1 - scale) * influenceZ;
    engine::log::info("newScaleX=", nx, "; newScaleY=", ny, "; newScaleZ=", nz);
    for (std::size_t i = 0; i < objectsToScale.size(); ++i) {
        auto& o = objectsToScale[i];
        if (!o) continue;
        // Starting from the scale before any fitting keeps repeated fits from multiplying up.
        const engine::Vec3 s = restScales_[i];
        o->setLocalScale({scaleX ? s.x * nx : s.x, scaleY ? s.y * ny : s.y, scaleZ ? s.z * nz : s.z});
    }
}

}  // namespace Brisella::Scripts::Screen
