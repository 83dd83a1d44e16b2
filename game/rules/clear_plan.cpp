// The run's cells in row, origin, column order, as a player sees the run go from its first cell.
#include "rules/clear_plan.hpp"

#include <algorithm>

namespace rules {

ClearPlan planClear(const Board& b, int type, GridPos at, const PosList& row, const PosList& column,
                    GridPos upgradeAt) {
    PosList cells = row;
    cells.push_back(at);
    cells.insert(cells.end(), column.begin(), column.end());
    ClearPlan plan;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const GridPos q = cells[i];
        const Piece& p = b.piece(q.x, q.y);
        const bool upgrade = q == upgradeAt;
        if (i == 0 && !upgrade && p.exists() && p.power == kNoPower) plan.chime = q;
        if (!p.exists() || p.leaving || p.type != type) continue;
        if (!upgrade && p.crossing) continue;
        const ClearStep step{q, upgrade};
        if (std::find(plan.steps.begin(), plan.steps.end(), step) == plan.steps.end())
            plan.steps.push_back(step);
    }
    return plan;
}

}  // namespace rules
