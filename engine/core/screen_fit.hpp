// The one rule by which everything drawn is fitted to the window, and a picture kept over the whole window.
#pragma once

#include "engine/components.hpp"

namespace engine {

// How far a design of baseWidth x baseHeight is scaled to suit a window: by how much the window's shape is
// narrower or wider than the design's, never above maxScale when that is above 0. 1 when either is empty.
float designFit(int screenWidth, int screenHeight, int baseWidth, int baseHeight, float maxScale);

// Keeps a picture, and the touch area beside it when one is set, over the whole window whatever the scale
// and place of the objects above it, so a panel's shade or backdrop shows no edge on any window shape and
// while its panel eases in. Never smaller than the picture was made.
class CoverWindow : public Behaviour {
public:
    Ref<SpriteRenderer> picture;
    Ref<TouchArea> block;
    bool keepShape = false;  // grown alike on both axes, so a picture is cropped, never stretched

    void frame() override;

private:
    Sprite made_;
    struct Seen {
        int width = 0, height = 0;
        Vec3 position, scale, camera;
        friend bool operator==(const Seen&, const Seen&) = default;
    } seen_;
};

}  // namespace engine
