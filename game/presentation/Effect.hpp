// What the board shows: score numbers, blasts, lightning, and the markers of special pieces.
#pragma once

#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"

class Effect {
public:
    // The score number of a cleared piece; the combo step picks its picture.
    static void SpawnNumber(engine::World& world, engine::Vec2 pos, const engine::Template& obj,
                            const std::vector<engine::Sprite>& s, int comboStep, float time);
    static void SpawnBoom(engine::World& world, engine::Vec2 pos, const engine::Template& obj, float time);
    static void RowLighting(engine::World& world, float y, const engine::Template& obj);
    static void ColumnLighting(engine::World& world, float x, const engine::Template& obj);
    static void LightingPoint(engine::World& world, engine::Vec3 pos, const engine::Template& obj);

    // Markers sit on the piece's visual child "Render" and replace the marker before them.
    static void SpawnEnchan(engine::World& world, const engine::Template& obj, engine::GameObject& piece);
    static void SpawnType9(engine::World& world, const engine::Template& obj, engine::GameObject& piece);
    static void SpawnClock(engine::World& world, const engine::Template& obj, engine::GameObject& piece,
                           engine::Vec3 q);
    static engine::GameObject* SpawnStarWin(engine::World& world, engine::GameObject& piece,
                                            const engine::Template& StarPref, bool isshow);
    // The line marker of a piece given a row (110 degrees) or column (20 degrees) lightning.
    static void spawnLine(engine::World& world, const engine::Template& obj, engine::GameObject& piece,
                          float degrees);
};
