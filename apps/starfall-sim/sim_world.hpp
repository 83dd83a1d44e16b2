// The real board code on a headless world, set up with a layout and a board of pieces, and its answers.
#pragma once

#include <array>
#include <vector>

#include "board/board_types.hpp"
#include "headless/headless.hpp"
#include "sim_board.hpp"

namespace sim {

// Holds the game's class-wide board state while it lives; one at a time.
class SimWorld {
public:
    SimWorld(const board::Grid<int>& codes, bool classic, const Pieces& pieces, bool verbose);

    std::array<board::GridPos, 2> hint() const;
    // Each two orthogonal neighbours holding pieces, by x, then y, then right before upper neighbour.
    std::vector<Swap> swaps() const;
    board::PosList row(board::GridPos at, int type) const;
    board::PosList column(board::GridPos at, int type) const;

private:
    headless::Headless h_;
};

}  // namespace sim
