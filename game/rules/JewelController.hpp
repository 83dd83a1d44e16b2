// Run finding: the row and column runs of one colour through a cell, as if that cell held the colour.
#pragma once

#include "rules/board.hpp"

namespace Brisella::Scripts {

class JewelController {
public:
    static rules::PosList LeftChecker(const rules::Board& b, int type, int x, int y);
    static rules::PosList RightChecker(const rules::Board& b, int type, int x, int y);
    static rules::PosList DownChecker(const rules::Board& b, int type, int x, int y);
    static rules::PosList UpChecker(const rules::Board& b, int type, int x, int y);
    // The run along the row or column through (x, y), the cell itself in its place; empty when shorter
    // than three.
    static rules::PosList RowChecker(const rules::Board& b, int type, int x, int y);
    static rules::PosList ColumnChecker(const rules::Board& b, int type, int x, int y);
    // Whether the cell continues a run of the colour: a resting piece of that colour on a cell that lets it.
    static bool continuesRun(const rules::Board& b, int type, int x, int y);
};

}  // namespace Brisella::Scripts

