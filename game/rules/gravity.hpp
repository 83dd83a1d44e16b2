// Falling and filling: where a piece comes to rest, and which cells the first fill and a refill give pieces.
#pragma once

#include <vector>

#include "rules/board.hpp"

namespace rules {

// The lowest free cell a piece at (x, y) can fall to through holes and empty cells, stopping above a lock;
// -1 when the piece's own cell is locked.
int fallTarget(const Board& b, int x, int y);

struct Fall {
    GridPos from, to;
};
// One gravity pass on the board itself: resting and moving pieces fall, row by row from the bottom, each
// onto the cells the ones before it left free, and move until they land. Returns the falls, in the order
// they were made, for the pieces that show them.
std::vector<Fall> applyGravity(Board& b);
// The falls one gravity pass would make.
std::vector<Fall> fallMoves(Board b);

// The cells a refill gives new pieces: empty cells of each column above its highest lock, bottom up.
PosList refillCells(const Board& b);
// The cells the first fill gives pieces: each column from the top down to its first locked overlay.
PosList firstFillCells(const Board& b);

// The lowest and highest cell of a column, or -1 when it has none.
int lowestCell(const Board& b, int x);
int highestCell(const Board& b, int x);

}  // namespace rules
