// One board cell: its layers, its overlay (lock or ice) and the animations between layer colours.
#pragma once

#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"

// The name of the frame a cell shows under the selected piece.
inline constexpr const char* kSelectionFrame = "vienxanh";

class Cell : public engine::Behaviour {
public:
    int Type = 0;
    std::vector<engine::Sprite> cellsprite;    // by layer count; 0 is a bare cell
    std::vector<engine::Template> CellEffect;  // overlays by kind - 4: 0 lock, 1 ice
    int x = 0, y = 0;
    bool isEmpty = false;
    engine::Vec3 restScale{1, 1, 1};  // the scale the layer animations swell from and return to

    void firstFrame() override;
    void CellEffectAdd();
    void playAnimation();
    void Animationplayer();
    void RemoveCellEffect();
    void setSprite(int idx);
};
