// Where runs leave their special pieces, and which cells a bomb, a lightning or a sweep reaches.
#pragma once

#include "rules/board.hpp"

namespace rules {

// True when no piece of the cells sits on a crossing of two runs.
bool NeiChecker(const Board& b, const PosList& cells);
// A run of four leaves a bomb on its second cell; kNoPos when neither run is a clean four.
GridPos powerUp1(const Board& b, const PosList& row, const PosList& column);
// Crossing runs leave a colour bomb on the crossing; a straight five or more on its third cell.
GridPos PowerUpType(const Board& b, const PosList& row, const PosList& column);

// The 3 x 3 block around a cell, clipped to the board, column by column.
PosList blockAround(GridPos centre);
PosList rowCells(int y);
PosList columnCells(int x);
// The in-board neighbours of a cell: above, right, below, left.
PosList sides(int x, int y);

// A bomb or a lightning takes the piece of a cell that lets it go, and breaks the overlay otherwise.
bool blastTakesPiece(const Piece& p, int code);
// A colour sweep takes the pieces of its colour except under an overlay, which it breaks.
inline bool sweepTakesPiece(int code) { return !hasOverlay(code); }

}  // namespace rules
