// The swap test, made on the board as it is before anything moves.
#pragma once

#include "rules/board.hpp"

namespace rules {

enum class SwapVerdict {
    Sweep,   // a colour bomb meets a piece: its colour is swept from the board
    Stands,  // the pieces exchange places and their runs clear
    Bounces  // no run would form: the pieces nudge towards each other and back
};

// Whether the piece at `from`, moved onto `onto`, would complete a run there with at least two others.
bool BackChecker(const Board& b, GridPos from, GridPos onto);
SwapVerdict judgeSwap(const Board& b, GridPos selected, GridPos touched);

}  // namespace rules
