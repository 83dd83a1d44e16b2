// Board files of pieces, and the text forms of layouts, positions and swaps that starfall-sim prints.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board.hpp"
#include "rules/swaps.hpp"

namespace sim {

// Piece types indexed like the game's grids, rules::kNoPiece where a cell holds none.
using Pieces = rules::Grid<int>;

struct BoardRead {
    std::optional<Pieces> pieces;
    std::string error;  // names the line and token, when pieces is empty
};

// 9 lines of 7 whitespace-separated tokens, top row first: a piece type or '.'.
BoardRead readBoard(std::string_view text);

// A whole number, all of the text.
std::optional<int> parseInt(std::string_view s);
// A piece type: 0 to 6, 9 (colour bomb) or 99 (star).
std::optional<int> parsePieceType(std::string_view token);
// "X,Y" naming a cell of the board.
std::optional<rules::GridPos> parseCell(std::string_view text);

// The first piece, in file order, that stands on a hole of the layout.
std::optional<std::string> pieceOnHole(const Pieces& pieces, const rules::Grid<int>& codes);
// How many cells the board builds: the codes of 1 and up in map mode, all of them in classic mode.
int cellCount(const rules::Grid<int>& codes, bool classic);

// The codes in the level map's own form: 9 tab-separated lines, top row first.
std::string formatMap(const rules::Grid<int>& codes);
std::string formatCell(rules::GridPos p);
std::string formatCells(const rules::PosList& cells);  // space-separated
// "row: 0,4 1,4 2,4", or "row:" for no run.
std::string formatRun(std::string_view name, const rules::PosList& cells);
// The move finder's pair, or "none" when its first position is (-1, -1).
std::string formatHint(const std::array<rules::GridPos, 2>& pair);

struct Swap {
    rules::GridPos selected, touched;
    rules::SwapVerdict verdict;
};
std::string formatSwap(const Swap& swap);

// The board the queries read: the layout with the pieces resting on it.
rules::Board boardOf(const rules::Grid<int>& codes, const Pieces& pieces);
// Each two orthogonal neighbours holding pieces, by x, then y, then right before upper neighbour.
std::vector<Swap> swapsOf(const rules::Board& b);

}  // namespace sim
