// Widens a backdrop for windows wider than the design: its sides show beside it, and only then.
#pragma once

#include <string>

#include "engine/components.hpp"

class Backdrop : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> backdrop;  // whose picture "X.svg" has its sides in "X_wide.svg"
    engine::Ref<engine::SpriteRenderer> sides;
    float sidesScale = 1;  // the sides picture's width over the backdrop's

    void frame() override;

private:
    std::string shownFor_;
    int width_ = 0, height_ = 0;
};
