// Scans outwards from the origin cell along one axis; a run needs two matching neighbours on that axis.
#include "rules/JewelController.hpp"

#include <algorithm>

namespace Brisella::Scripts {
namespace {

// Walks from a cell in one direction while pieces of the given colour continue, then joins two
// opposite walks into a run. The origin's own piece is never looked at, so a caller can ask about
// a colour the cell does not hold yet. Walks to the left or down are reversed, which makes every
// result run left to right or bottom to top.
rules::PosList scan(const rules::Board& b, int type, int x, int y, int dx, int dy) {
    rules::PosList cells;
    for (int cx = x + dx, cy = y + dy; rules::inBoard(cx, cy); cx += dx, cy += dy) {
        if (!JewelController::continuesRun(b, type, cx, cy)) break;
        cells.push_back(rules::pos(cx, cy));
    }
    if (dx < 0 || dy < 0) std::reverse(cells.begin(), cells.end());
    return cells;
}

// The origin counts as the third cell: one neighbour on each side gives three positions, a single
// neighbour gives an empty list.
rules::PosList join(rules::PosList before, int x, int y, const rules::PosList& after) {
    if (before.size() + after.size() < 2) return {};
    before.push_back(rules::pos(x, y));
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

}  // namespace

// Off the board, piece() returns one that does not exist and so does not rest, which makes this
// false there.
bool JewelController::continuesRun(const rules::Board& b, int type, int x, int y) {
    const rules::Piece& p = b.piece(x, y);
    return p.rests() && p.type == type && !rules::holdsPiece(b.code(x, y));
}

rules::PosList JewelController::LeftChecker(const rules::Board& b, int type, int x, int y) {
    return scan(b, type, x, y, -1, 0);
}
rules::PosList JewelController::RightChecker(const rules::Board& b, int type, int x, int y) {
    return scan(b, type, x, y, 1, 0);
}
rules::PosList JewelController::DownChecker(const rules::Board& b, int type, int x, int y) {
    return scan(b, type, x, y, 0, -1);
}
rules::PosList JewelController::UpChecker(const rules::Board& b, int type, int x, int y) {
    return scan(b, type, x, y, 0, 1);
}

rules::PosList JewelController::RowChecker(const rules::Board& b, int type, int x, int y) {
    return join(LeftChecker(b, type, x, y), x, y, RightChecker(b, type, x, y));
}

rules::PosList JewelController::ColumnChecker(const rules::Board& b, int type, int x, int y) {
    return join(DownChecker(b, type, x, y), x, y, UpChecker(b, type, x, y));
}

}  // namespace Brisella::Scripts
