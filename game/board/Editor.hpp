// Board operations: special positions of runs, area clears, the colour sweep, strikes and gravity.
#pragma once

#include "board/board_types.hpp"
#include "engine/sequence.hpp"

class Jewel;

namespace Brisella::Scripts {

class Editor {
public:
    static bool down;  // board lock: no selection or swap while set

    static int MinCell(int x);
    static bool NeiChecker(const board::PosList& l);
    static board::GridPos powerUp1(const board::PosList& r, const board::PosList& c);
    static board::GridPos PowerUpType(const board::PosList& r, const board::PosList& c);

    static void DestroyAround(board::GridPos PosMap);
    static void RowLighting(board::GridPos PosMap);
    static void ColumnLighting(board::GridPos PosMap);
    static void cellprocess(int x, int y);
    static engine::Sequence DestroyAllType(Jewel* obj);
    static void LightingRandomPoint();
    static board::GridPos RandomPoint();
    static void addLighting();
    static board::GridPos RandomStarWinPosLower();

    static void DropAll();
};

}  // namespace Brisella::Scripts

using Brisella::Scripts::Editor;
