// Rings on two pieces and an arrow between them, for the hint and the first level's guided swap; a hand
// and a caption, when it has them, slide from the one piece to the other and say what to do. It follows
// the pieces and goes when one does, or when the level ends.
#pragma once

#include "engine/components.hpp"
#include "engine/world.hpp"

class Jewel;

class SwapMarker : public engine::Behaviour {
public:
    // Children of the marker, in the board's cell units.
    engine::Ref<engine::GameObject> first, second, arrow, hand, caption;

    void show(Jewel* from, Jewel* to);
    void hide();
    bool shown() const;
    void frame() override;

private:
    engine::Ref<Jewel> from_, to_;
    void place(double now);
};
