// Keeps a dimming picture as wide as the window shows, so a panel's shade has no edges on a wide window.
#pragma once

#include "engine/components.hpp"

class CoverWidth : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> picture;
    float designWidth = 8;  // the picture's width, in its parent's units, on the design screen

    void frame() override;

private:
    int width_ = 0, height_ = 0;
};
