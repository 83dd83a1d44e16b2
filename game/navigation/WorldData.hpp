// Builds the level map of one world: 99 level buttons in five group pages of four columns and five rows.
#pragma once

#include <array>

#include "engine/world.hpp"

class WorldData : public engine::Behaviour {
public:
    engine::Template levelTemplate;
    std::array<engine::Ref<engine::GameObject>, 5> groupparent;
    int dem = 0;

    void created() override;
    void WorldMapdataloader();
    void LoadLevelToGroup(int i);
    void InsLevel(int lv, int groupindex, float x, float y);
};
