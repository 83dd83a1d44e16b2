// The moving piece and the cell it leaves are taken out of the runs found at its new cell.
#include "rules/swaps.hpp"

#include <cmath>

#include "rules/JewelController.hpp"

using Brisella::Scripts::JewelController;

namespace rules {
namespace {

void removeFirst(PosList& list, GridPos p) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == p) {
            list.erase(it);
            return;
        }
    }
}

// Two cells left of a run are one run only when they lie within two cells of each other.
bool d_cheker(const PosList& r) { return std::fabs(r[0].x - r[1].x) <= 2 && std::fabs(r[0].y - r[1].y) <= 2; }

}  // namespace

bool BackChecker(const Board& b, GridPos from, GridPos onto) {
    const GridPos a = pos(from.x, from.y), o = pos(onto.x, onto.y);
    const int t = b.piece(a.x, a.y).type;
    PosList row = JewelController::RowChecker(b, t, o.x, o.y);
    PosList column = JewelController::ColumnChecker(b, t, o.x, o.y);
    for (auto* list : {&row, &column}) {
        removeFirst(*list, o);
        removeFirst(*list, a);
        if (list->size() == 2 && !d_cheker(*list)) list->clear();
    }
    return row.size() > 1 || column.size() > 1;
}

SwapVerdict judgeSwap(const Board& b, GridPos selected, GridPos touched) {
    const int s = b.piece(selected.x, selected.y).type, t = b.piece(touched.x, touched.y).type;
    if (s == kColourBomb && t != kStar) return SwapVerdict::Sweep;
    if (t == kColourBomb && s != kStar) return SwapVerdict::Sweep;
    return BackChecker(b, selected, touched) || BackChecker(b, touched, selected) ? SwapVerdict::Stands
                                                                                  : SwapVerdict::Bounces;
}

}  // namespace rules
