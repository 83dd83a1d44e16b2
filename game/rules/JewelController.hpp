// Run finding: the row and column runs of one colour through a cell, as if that cell held the colour.
#pragma once

#include "rules/board.hpp"

namespace Brisella::Scripts {

class JewelController {
public:
    static board::PosList LeftChecker(const board::Board& b, int type, int x, int y);
    static board::PosList RightChecker(const board::Board& b, int type, int x, int y);
    static board::PosList DownChecker(const board::Board& b, int type, int x, int y);
    static board::PosList UpChecker(const board::Board& b, int type, int x, int y);
    // The run along the row or column through (x, y), the cell itself in its place; empty when shorter
    // than three.
    static board::PosList RowChecker(const board::Board& b, int type, int x, int y);
    static board::PosList ColumnChecker(const board::Board& b, int type, int x, int y);
    // Whether the cell continues a run of the colour: a resting piece of that colour on a cell that lets it.
    static bool continuesRun(const board::Board& b, int type, int x, int y);
};

}  // namespace Brisella::Scripts

using Brisella::Scripts::JewelController;
