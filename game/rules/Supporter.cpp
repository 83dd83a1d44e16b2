// Finds the first possible swap in column order: pair completions along rows and columns, then gap fills.
#include "rules/Supporter.hpp"

using rules::pos;

// Searches a snapshot of piece types for one swap worth making and returns its two cells.
// MoveSupportObject fills the snapshot and then starts search, which must not run on an old
// snapshot if the board has changed. For each usable cell, positionChecker first tries to extend a
// pair with a neighbour of the same type, then looks for two diagonal matches around a gap. The
// value -1 marks a cell that can neither be swapped nor matched, and off the board reads the same.
int Supporter::entry(int x, int y) const {
    if (!rules::inBoard(x, y)) return -1;
    return virtualjewel[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

void Supporter::SetVirtualJewel(const rules::Board& b) {
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            const rules::Piece& p = b.piece(x, y);
            virtualjewel[std::size_t(x)][std::size_t(y)] =
                (!p.exists() || rules::holdsPiece(b.code(x, y))) ? -1 : p.type;
        }
    }
}

Supporter::Pair Supporter::MoveSupportObject(const rules::Board& b) {
    SetVirtualJewel(b);
    Result = search();
    return Result;
}

// Goes column by column from the left, each from the bottom up, and stops at the first hit, so the
// same snapshot gives the same pair.
Supporter::Pair Supporter::search() const {
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            if (entry(x, y) < 0) continue;
            const Pair found = positionChecker(x, y);
            if (found[0].x != -1) return found;
        }
    }
    return kNone;
}

Supporter::Pair Supporter::positionChecker(int x, int y) const {
    for (const auto& v : same(x, y)) {
        if (Pair r = YChecker(v, x, y); r[0].x != -1) return r;
        if (Pair r = XChecker(v, x, y); r[0].x != -1) return r;
    }
    return JumpChecker(x, y);
}

rules::PosList Supporter::same(int x, int y) const {
    const int e = entry(x, y);
    rules::PosList result;
    const int candidates[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& c : candidates) {
        if (!rules::inBoard(c[0], c[1])) continue;
        // A colour bomb lists every neighbour on the board whatever its type, since it needs no
        // match; YChecker and XChecker then pick one that has a piece.
        if (e == rules::kColourBomb || entry(c[0], c[1]) == e) result.push_back(pos(c[0], c[1]));
    }
    return result;
}

Supporter::Pair Supporter::YChecker(rules::GridPos v, int x, int y) const {
    const int e = entry(x, y);
    if (e == rules::kColourBomb) {
        if (jewelAt(x + 1, y)) return {pos(x, y), pos(x + 1, y)};
        if (jewelAt(x - 1, y)) return {pos(x, y), pos(x - 1, y)};
    }
    const int vx = v.x;
    if (vx == x) return kNone;
    const int dir = x < vx ? 1 : -1;
    // The cell beyond the pair. With x = 2 and its match at 3, t is 4, and the swap brings in a
    // matching piece from above or below it, or from column 5. Starting from the right-hand cell
    // of the pair covers the other end.
    const int t = x + 2 * dir;
    if (!rules::inBoard(t, y) || !jewelAt(t, y)) return kNone;
    if (holds(t, y - 1, e)) return {pos(t, y), pos(t, y - 1)};
    if (holds(t, y + 1, e)) return {pos(t, y), pos(t, y + 1)};
    if (holds(x + 3 * dir, y, e)) return {pos(t, y), pos(x + 3 * dir, y)};
    return kNone;
}

Supporter::Pair Supporter::XChecker(rules::GridPos v, int x, int y) const {
    const int e = entry(x, y);
    if (e == rules::kColourBomb) {
        if (jewelAt(x, y + 1)) return {pos(x, y), pos(x, y + 1)};
        if (jewelAt(x, y - 1)) return {pos(x, y), pos(x, y - 1)};
    }
    const int vy = v.y;
    if (vy == y) return kNone;
    const int dir = y < vy ? 1 : -1;
    const int t = y + 2 * dir;
    if (!rules::inBoard(x, t) || !jewelAt(x, t)) return kNone;
    if (holds(x - 1, t, e)) return {pos(x, t), pos(x - 1, t)};
    if (holds(x + 1, t, e)) return {pos(x, t), pos(x + 1, t)};
    if (holds(x, y + 3 * dir, e)) return {pos(x, t), pos(x, y + 3 * dir)};
    return kNone;
}

rules::PosList Supporter::sameJump(int x, int y) const {
    const int e = entry(x, y);
    rules::PosList result;
    const int diagonals[4][2] = {{x - 1, y - 1}, {x + 1, y + 1}, {x + 1, y - 1}, {x - 1, y + 1}};
    for (const auto& d : diagonals) {
        if (holds(d[0], d[1], e)) result.push_back(pos(d[0], d[1]));
    }
    return result;
}

Supporter::Pair Supporter::JumpChecker(int x, int y) const {
    const rules::PosList d = sameJump(x, y);
    if (d.size() < 2) return kNone;
    for (std::size_t i = 0; i < d.size(); ++i) {
        for (std::size_t j = i + 1; j < d.size(); ++j) {
            const int sx = d[i].x + d[j].x, sy = d[i].y + d[j].y;
            // Opposite diagonals have their midpoint on the cell itself, so no gap lies between
            // them.
            if (sx == 2 * x && sy == 2 * y) continue;
            // Two diagonals on one side share a gap: (x - 1, y - 1) and (x + 1, y - 1) give (x, y
            // - 1). Moving this piece there lines up all three. The sums are even, so the halves
            // are exact.
            const int mx = sx / 2, my = sy / 2;
            if (jewelAt(mx, my)) return {pos(x, y), pos(mx, my)};
        }
    }
    return kNone;
}
