// One level button of the level map: its number, its stars, or the closed face of a level not yet open.
#pragma once

#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"
#include "progress/Player.hpp"

class level : public engine::Behaviour {
public:
    // The name of the child whose touch area takes the taps of a closed level, which opens nothing.
    static constexpr const char* kClosedArea = "closed";

    Player map;
    engine::Ref<engine::SpriteRenderer> star;
    std::vector<engine::Sprite> mapsprite;   // [1] the face of a closed level
    std::vector<engine::Sprite> starSprite;  // 0, 1, 2 and 3 stars
    int lvshow = 0;
    bool current = false;  // the open level the player has reached: shown with its marker
    engine::Ref<engine::GameObject> marker;
    engine::Ref<engine::GameObject> closedArea;
    engine::Color closedNumber{0.62f, 0.65f, 0.78f, 1};

    void firstFrame() override;
};
