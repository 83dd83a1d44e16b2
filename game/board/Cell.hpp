// One board cell: its layers, its overlay (lock or ice) and the animations between layer colours.
#pragma once

#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"

// The name of the frame a cell shows under the selected piece.
inline constexpr const char* kSelectionFrame = "vienxanh";

// `Cell.Type` as the game's code names it, kept in the session's grid of cell codes (`CellScript.Type`),
// which the rules and the autoplayer read without the cells.
class CellCode {
public:
    void bind(int& slot) { slot_ = &slot; }
    operator int() const { return slot_ ? *slot_ : 0; }  // NOLINT: reads as the number it stands for
    CellCode& operator=(int code) {
        if (slot_) *slot_ = code;
        return *this;
    }

private:
    int* slot_ = nullptr;  // the world's session outlives every cell
};

class Cell : public engine::Behaviour {
public:
    CellCode Type;                           // bound to its cell of the session's grid as the board is built
    std::vector<engine::Sprite> cellsprite;  // by layer count; 0 is a bare cell
    std::vector<engine::Template> CellEffect;  // overlays by kind - 4: 0 lock, 1 ice
    int x = 0, y = 0;
    bool isEmpty = false;
    engine::Vec3 restScale{1, 1, 1};  // the scale the layer animations swell from and return to

    void firstFrame() override;
    void CellEffectAdd();
    void playAnimation();
    void Animationplayer();
    // Breaks the overlay, if any, into the cell's layers; true when one broke.
    bool RemoveCellEffect();
    void setSprite(int idx);
};
