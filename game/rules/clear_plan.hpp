// What clearing a run takes: the pieces that go, the one upgraded in their place, and which of them chimes.
#pragma once

#include <vector>

#include "rules/board.hpp"

namespace rules {

struct ClearStep {
    GridPos at;
    bool upgrade = false;  // the piece becomes a bomb instead of going
    friend bool operator==(const ClearStep&, const ClearStep&) = default;
};

struct ClearPlan {
    std::vector<ClearStep> steps;  // in the order they are taken, each cell once
    GridPos chime = kNoPos;        // the piece whose clear is heard: the run's first, when it has no power
};

// The run of `type` through `at`, its row and column cells as the run finder gives them (the cell itself
// in its place), upgraded at `upgradeAt` (kNoPos for none). Only resting or travelling pieces of the run's
// colour that are not leaving take part; a piece on a crossing of its own runs resolves at its own check.
ClearPlan planClear(const Board& b, int type, GridPos at, const PosList& row, const PosList& column,
                    GridPos upgradeAt);

}  // namespace rules
