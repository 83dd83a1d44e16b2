// Scans outwards from the origin cell along one axis; a run needs two matching neighbours on that axis.
#include "board/JewelController.hpp"

#include <algorithm>

#include "board/CellScript.hpp"
#include "board/Jewel.hpp"
#include "board/JewelSpawn.hpp"

namespace Brisella::Scripts {
namespace {

// Finds runs by walking away from a cell until continuesRun fails or the board ends. The origin
// cell is never tested, so a caller can ask about a colour that is not there yet. The four side
// checkers return only the neighbours on their side, while RowChecker and ColumnChecker join two
// sides around the origin.
board::PosList scan(int type, int x, int y, int dx, int dy) {
    board::PosList cells;
    for (int cx = x + dx, cy = y + dy; board::inBoard(cx, cy); cx += dx, cy += dy) {
        if (!JewelController::continuesRun(type, cx, cy)) break;
        cells.push_back({float(cx), float(cy)});
    }
    // A walk left or down collects the nearest cell first. Reversed, it ascends and join can
    // simply append: from x = 4, cells 3, 2 become 2, 3, then 4, then the right side.
    if (dx < 0 || dy < 0) std::reverse(cells.begin(), cells.end());
    return cells;
}

board::PosList join(board::PosList before, int x, int y, const board::PosList& after) {
    // Two neighbours plus the origin make three, and they may lie on different sides: one left and
    // one right is enough.
    if (before.size() + after.size() < 2) return {};
    before.push_back({float(x), float(y)});
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

}  // namespace

bool JewelController::continuesRun(int type, int x, int y) {
    const Jewel* p = JewelSpawn::at(x, y);
    return p && p->type == type && !p->isDestroy && !p->isMove && CellScript::code(x, y) <= 9;
}

board::PosList JewelController::LeftChecker(int type, int y, int x) { return scan(type, x, y, -1, 0); }
board::PosList JewelController::RightChecker(int type, int y, int x) { return scan(type, x, y, 1, 0); }
board::PosList JewelController::DownChecker(int type, int x, int y) { return scan(type, x, y, 0, -1); }
board::PosList JewelController::UpChecker(int type, int x, int y) { return scan(type, x, y, 0, 1); }

board::PosList JewelController::RowChecker(int type, int y, int x) {
    return join(LeftChecker(type, y, x), x, y, RightChecker(type, y, x));
}

board::PosList JewelController::ColumnChecker(int type, int x, int y) {
    return join(DownChecker(type, x, y), x, y, UpChecker(type, x, y));
}

}  // namespace Brisella::Scripts
