// Board operations: area clears, the colour sweep, the lightning bonuses and gravity, applied to the live
// board with the rules' answers.
#pragma once

#include "engine/sequence.hpp"
#include "engine/world.hpp"
#include "rules/board.hpp"
#include "state/PlaySession.hpp"

class Jewel;

namespace Brisella::Scripts {

class Editor {
public:
    static int MinCell(const PlaySession& session, int x);

    static void DestroyAround(engine::World& world, rules::GridPos PosMap);
    static void RowLighting(engine::World& world, rules::GridPos PosMap);
    static void ColumnLighting(engine::World& world, rules::GridPos PosMap);
    // Breaks the overlays of the four cells beside a cleared one.
    static void cellprocess(engine::World& world, int x, int y);
    static engine::Sequence DestroyAllType(engine::World& world, engine::Ref<Jewel> obj);
    static void LightingRandomPoint(engine::World& world);
    static rules::GridPos RandomPoint(engine::World& world);
    static void addLighting(engine::World& world);
    static rules::GridPos RandomStarWinPosLower(engine::World& world);

    static void DropAll(engine::World& world);

    // Gives the session what its pieces set off as they clear (`session.Editor`).
    static void connect(engine::World& world);
};

}  // namespace Brisella::Scripts
