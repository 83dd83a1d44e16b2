// The moving piece and the cell it leaves are taken out of the runs found at its new cell.
#include "rules/swaps.hpp"

#include <cmath>

#include "rules/JewelController.hpp"

namespace board {
namespace {

void removeFirst(PosList& list, GridPos p) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (samePos(*it, p)) {
            list.erase(it);
            return;
        }
    }
}

// Two cells left of a run are one run only when they lie within two cells of each other.
bool d_cheker(const PosList& r) { return std::fabs(r[0].x - r[1].x) <= 2 && std::fabs(r[0].y - r[1].y) <= 2; }

}  // namespace

bool BackChecker(const Board& b, GridPos from, GridPos onto) {
    const GridPos a = pos(gx(from), gy(from)), o = pos(gx(onto), gy(onto));
    const int t = b.piece(gx(a), gy(a)).type;
    PosList row = JewelController::RowChecker(b, t, gy(o), gx(o));
    PosList column = JewelController::ColumnChecker(b, t, gx(o), gy(o));
    for (auto* list : {&row, &column}) {
        removeFirst(*list, o);
        removeFirst(*list, a);
        if (list->size() == 2 && !d_cheker(*list)) list->clear();
    }
    return row.size() > 1 || column.size() > 1;
}

SwapVerdict judgeSwap(const Board& b, GridPos selected, GridPos touched) {
    const int s = b.piece(gx(selected), gy(selected)).type, t = b.piece(gx(touched), gy(touched)).type;
    if (s == kColourBomb && t != kStar) return SwapVerdict::Sweep;
    if (t == kColourBomb && s != kStar) return SwapVerdict::Sweep;
    return BackChecker(b, selected, touched) || BackChecker(b, touched, selected) ? SwapVerdict::Stands
                                                                                  : SwapVerdict::Bounces;
}

}  // namespace board
