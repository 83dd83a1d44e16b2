// Scans outwards from the origin cell along one axis; a run needs two matching neighbours on that axis.
#include "rules/JewelController.hpp"

#include <algorithm>

namespace Brisella::Scripts {
namespace {

board::PosList scan(const board::Board& b, int type, int x, int y, int dx, int dy) {
    board::PosList cells;
    for (int cx = x + dx, cy = y + dy; board::inBoard(cx, cy); cx += dx, cy += dy) {
        if (!JewelController::continuesRun(b, type, cx, cy)) break;
        cells.push_back(board::pos(cx, cy));
    }
    if (dx < 0 || dy < 0) std::reverse(cells.begin(), cells.end());
    return cells;
}

board::PosList join(board::PosList before, int x, int y, const board::PosList& after) {
    if (before.size() + after.size() < 2) return {};
    before.push_back(board::pos(x, y));
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

}  // namespace

bool JewelController::continuesRun(const board::Board& b, int type, int x, int y) {
    const board::Piece& p = b.piece(x, y);
    return p.rests() && p.type == type && !board::holdsPiece(b.code(x, y));
}

board::PosList JewelController::LeftChecker(const board::Board& b, int type, int x, int y) {
    return scan(b, type, x, y, -1, 0);
}
board::PosList JewelController::RightChecker(const board::Board& b, int type, int x, int y) {
    return scan(b, type, x, y, 1, 0);
}
board::PosList JewelController::DownChecker(const board::Board& b, int type, int x, int y) {
    return scan(b, type, x, y, 0, -1);
}
board::PosList JewelController::UpChecker(const board::Board& b, int type, int x, int y) {
    return scan(b, type, x, y, 0, 1);
}

board::PosList JewelController::RowChecker(const board::Board& b, int type, int x, int y) {
    return join(LeftChecker(b, type, x, y), x, y, RightChecker(b, type, x, y));
}

board::PosList JewelController::ColumnChecker(const board::Board& b, int type, int x, int y) {
    return join(DownChecker(b, type, x, y), x, y, UpChecker(b, type, x, y));
}

}  // namespace Brisella::Scripts
