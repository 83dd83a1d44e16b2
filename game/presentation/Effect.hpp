// What the board shows: score numbers (which also score and count the combo), blasts, lightning, markers.
#pragma once

#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"

class Jewel;

class Effect {
public:
    static int bonusLighting;
    static int SetCount;

    static void SpawnNumber(engine::Vec2 pos, const engine::Template& obj,
                            const std::vector<engine::Sprite>& s, float time);
    static void SpawnBoom(engine::Vec2 pos, const engine::Template& obj, float time);
    static void RowLighting(float y, const engine::Template& obj);
    static void ColumnLighting(float x, const engine::Template& obj);
    static void LightingPoint(engine::Vec3 pos, const engine::Template& obj);

    static void SpawnEnchan(const engine::Template& obj, Jewel* parent);
    static void SpawnType9(const engine::Template& obj, Jewel* parent);
    static void SpawnClock(const engine::Template& obj, Jewel* parent, engine::Vec3 q);
    static void SpawnStarWin(Jewel* obj, const engine::Template& StarPref, bool isshow);
    // The line marker of a piece given a row (110 degrees) or column (20 degrees) lightning.
    static void SpawnLine(const engine::Template& obj, Jewel* parent, float degrees);
};
