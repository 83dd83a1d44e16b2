// Run finding: the row and column runs of one colour through a cell, as if that cell held the colour.
#pragma once

#include "board/board_types.hpp"

namespace Brisella::Scripts {

class JewelController {
public:
    static board::PosList LeftChecker(int type, int y, int x);
    static board::PosList RightChecker(int type, int y, int x);
    static board::PosList DownChecker(int type, int x, int y);
    static board::PosList UpChecker(int type, int x, int y);
    static board::PosList RowChecker(int type, int y, int x);
    static board::PosList ColumnChecker(int type, int x, int y);
    // Whether the cell continues a run of the colour: a resting piece of that colour on a plain cell.
    static bool continuesRun(int type, int x, int y);
};

}  // namespace Brisella::Scripts

using Brisella::Scripts::JewelController;
