// The HUD's count of the tiles that still have layers; once they are all bare the star alone.
#pragma once

#include "engine/components.hpp"
#include "engine/world.hpp"

class TilesCounter : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::SpriteRenderer> icon;
    engine::Sprite tileSprite, starSprite;

    void frame() override;
};
