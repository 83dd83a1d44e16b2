// The move finder: a snapshot of the board's colours searched for a swap that makes a run of three.
#pragma once

#include <array>

#include "rules/board.hpp"

class Supporter {
public:
    using Pair = std::array<rules::GridPos, 2>;
    static constexpr Pair kNone{rules::kNoPos, rules::kNoPos};

    rules::Grid<int> virtualjewel{};
    Pair Result = kNone;

    // Takes the snapshot: a piece's type, or -1 where a cell has none or holds its piece.
    void SetVirtualJewel(const rules::Board& b);
    // Snapshot and search in one: the pair to swap, or kNone when the board has no move.
    Pair MoveSupportObject(const rules::Board& b);
    Pair positionChecker(int x, int y) const;
    rules::PosList same(int x, int y) const;
    Pair YChecker(rules::GridPos v, int x, int y) const;
    Pair XChecker(rules::GridPos v, int x, int y) const;
    rules::PosList sameJump(int x, int y) const;
    Pair JumpChecker(int x, int y) const;

    // The search on the snapshot alone, without touching the board.
    Pair search() const;

private:
    int entry(int x, int y) const;
    bool jewelAt(int x, int y) const { return entry(x, y) >= 0; }
    bool holds(int x, int y, int e) const { return rules::inBoard(x, y) && entry(x, y) == e; }
};
