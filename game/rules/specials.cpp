// Special positions depend on whether the run's pieces are part of a crossing, which their own checks saw.
#include "rules/specials.hpp"

namespace rules {

// One crossing piece rejects the whole run; an empty list passes.
bool NeiChecker(const Board& b, const PosList& cells) {
    for (const auto& q : cells) {
        if (b.piece(q.x, q.y).crossing) return false;
    }
    return true;
}

// The row is tried first, so it wins when both runs qualify. A run of five does not match here.
GridPos powerUp1(const Board& b, const PosList& row, const PosList& column) {
    if (row.size() == 4 && NeiChecker(b, row)) return row[1];
    if (column.size() == 4 && NeiChecker(b, column)) return column[1];
    return kNoPos;
}

// Crossing lists must be settled first, because their shared piece would fail NeiChecker. Cells of
// a column share their x and cells of a row their y, so the first cell of each is enough to find
// the crossing.
GridPos PowerUpType(const Board& b, const PosList& row, const PosList& column) {
    if (!row.empty() && !column.empty()) return {column[0].x, row[0].y};
    if (row.size() >= 3 && NeiChecker(b, row)) return row[2];
    if (column.size() >= 3 && NeiChecker(b, column)) return column[2];
    return kNoPos;
}

// Includes the centre itself: nine cells inside the board, four at a corner.
PosList blockAround(GridPos centre) {
    PosList cells;
    for (int x = centre.x - 1; x <= centre.x + 1; ++x) {
        for (int y = centre.y - 1; y <= centre.y + 1; ++y) {
            if (inBoard(x, y)) cells.push_back(pos(x, y));
        }
    }
    return cells;
}

PosList rowCells(int y) {
    PosList cells;
    if (y < 0 || y >= kRows) return cells;
    for (int x = 0; x < kColumns; ++x) cells.push_back(pos(x, y));
    return cells;
}

PosList columnCells(int x) {
    PosList cells;
    if (x < 0 || x >= kColumns) return cells;
    for (int y = 0; y < kRows; ++y) cells.push_back(pos(x, y));
    return cells;
}

// At the corner (0, 0) only the cells above and to the right remain.
PosList sides(int x, int y) {
    PosList cells;
    const int around[4][2] = {{x, y + 1}, {x + 1, y}, {x, y - 1}, {x - 1, y}};
    for (const auto& n : around) {
        if (inBoard(n[0], n[1])) cells.push_back(pos(n[0], n[1]));
    }
    return cells;
}

// A star stays in place even where the cell's code would let a piece go.
bool blastTakesPiece(const Piece& p, int code) { return p.exists() && p.type != kStar && !holdsPiece(code); }

}  // namespace rules
