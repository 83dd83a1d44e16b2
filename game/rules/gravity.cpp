// A lock holds its piece and stops what falls from above; holes let pieces through.
#include "rules/gravity.hpp"

namespace rules {

// Drops pieces down their columns and lists the cells that need new ones. applyGravity moves
// pieces on the board by asking fallTarget for each, and the two fill functions only read the
// board. Locks split a column: nothing passes one, so refills happen only above the highest.
int fallTarget(const Board& b, int x, int y) {
    if (isLocked(b.code(x, y))) return -1;
    int result = y;
    for (int r = y - 1; r >= 0; --r) {
        const int c = b.code(x, r);
        if (isLocked(c)) break;
        if (!b.piece(x, r).exists() && !isHole(c)) result = r;
    }
    return result;
}

std::vector<Fall> applyGravity(Board& b) {
    std::vector<Fall> falls;
    // Rows go from the bottom so that lower pieces have moved before those above look for room.
    // With pieces at rows 2 and 3 over two empty cells, the first lands on 0 and the second on 1.
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            const Piece p = b.piece(x, y);
            if (!p.exists() || p.leaving) continue;
            const int t = fallTarget(b, x, y);
            if (t == -1 || t == y) continue;
            b.at(x, t) = p;
            b.at(x, t).moving = true;
            b.at(x, y) = Piece{};
            falls.push_back({pos(x, y), pos(x, t)});
        }
    }
    return falls;
}

// The board comes by value, so the pass runs on a copy and the caller's stays unchanged.
std::vector<Fall> fallMoves(Board b) { return applyGravity(b); }

PosList refillCells(const Board& b) {
    PosList cells;
    for (int x = 0; x < kColumns; ++x) {
        int lock = -1;
        for (int y = kRows - 1; y >= 0; --y) {
            if (isLocked(b.code(x, y))) {
                lock = y;
                break;
            }
        }
        for (int y = lock + 1; y < kRows; ++y) {
            const Piece& p = b.piece(x, y);
            // A cell whose piece is leaving already counts as free.
            if (!isHole(b.code(x, y)) && (!p.exists() || p.leaving)) cells.push_back(pos(x, y));
        }
    }
    return cells;
}

PosList firstFillCells(const Board& b) {
    PosList cells;
    for (int x = 0; x < kColumns; ++x) {
        for (int y = kRows - 1; y >= 0; --y) {
            const int code = b.code(x, y);
            if (isHole(code)) continue;
            cells.push_back(pos(x, y));
            // The locked cell itself is filled before the loop ends. Code 14 stops the column
            // here; code 4 has no overlay, so filling goes on.
            if (hasOverlay(code) && isLocked(code)) break;
        }
    }
    return cells;
}

int lowestCell(const Board& b, int x) {
    if (x < 0 || x >= kColumns) return -1;
    for (int y = 0; y < kRows; ++y) {
        if (!isHole(b.code(x, y))) return y;
    }
    return -1;
}

int highestCell(const Board& b, int x) {
    for (int y = kRows - 1; y >= 0; --y) {
        if (!isHole(b.code(x, y))) return y;
    }
    return -1;
}

}  // namespace rules
