// One level button of the level map: its number, its stars, or the closed face of a level not yet open.
#pragma once

#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"
#include "progress/Player.hpp"

class level : public engine::Behaviour {
public:
    Player map;
    engine::Ref<engine::SpriteRenderer> star;
    std::vector<engine::Sprite> mapsprite;   // [1] the face of a closed level
    std::vector<engine::Sprite> starSprite;  // 0, 1, 2 and 3 stars
    int lvshow = 0;

    void firstFrame() override;
};
