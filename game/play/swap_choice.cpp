// Worth is a weighted count of what a swap visibly does at once; cascades are left to luck, as a player's
// are.
#include "play/swap_choice.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "rules/JewelController.hpp"
#include "rules/specials.hpp"
#include "rules/swaps.hpp"

using Brisella::Scripts::JewelController;

namespace autoplay {
namespace {

using rules::Board;
using rules::GridPos;
using rules::PosList;
using Cells = std::set<std::pair<int, int>>;

// The weights are added together and compared between swaps, so changing one shifts its balance
// against all the others.
constexpr double kLayer = 10;
constexpr double kLock = 16;  // a lock also keeps the cells under it empty
constexpr double kIce = 12;
constexpr double kPiece = 1;
constexpr double kBombMade = 6;
constexpr double kColourBombMade = 12;
// One row down for the star is worth as much as two cleared cells below it in its column.
constexpr double kStarStep = 40;
constexpr double kUnderStar = 20;
constexpr double kNearWork = 3;

bool layered(const BoardView& v, int x, int y) {
    // The bounds test must come first, since it guards the indexing after it.
    return rules::inBoard(x, y) && v.layers[std::size_t(x)][std::size_t(y)] > 0;
}

void add(Cells& cells, const PosList& list) {
    // A set keeps a cell that lies in both a row run and a column run from being counted twice.
    for (const GridPos p : list) cells.insert({p.x, p.y});
}

// What clearing the cells takes and breaks while layers are left.
double clearingWorth(const BoardView& v, const Cells& cleared) {
    const Board& b = v.board;
    double worth = 0;
    Cells overlays;
    for (const auto& [x, y] : cleared) {
        // A layer earns nothing while an overlay still covers its cell; the overlay is what counts
        // there, through the neighbours below.
        if (layered(v, x, y) && !rules::hasOverlay(b.code(x, y))) worth += kLayer;
        for (const GridPos s : rules::sides(x, y)) {
            // Overlays are gathered from the sides of cleared cells, and the set counts one that
            // touches several of them just once.
            if (rules::hasOverlay(b.code(s.x, s.y)))
                overlays.insert({s.x, s.y});
        }
    }
    for (const auto& [x, y] : overlays) worth += rules::isLocked(b.code(x, y)) ? kLock : kIce;
    return worth;
}

// Without layers or overlays in reach, a swap beside the work left at least moves pieces there.
double nearnessToWork(const BoardView& v, const Cells& cleared) {
    // The start value is larger than any distance on the board. If no work is left it stays, and
    // every swap gets the same small bonus.
    int best = rules::kColumns + rules::kRows;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            if (!layered(v, x, y) && !rules::hasOverlay(v.board.code(x, y))) continue;
            for (const auto& [cx, cy] : cleared) best = std::min(best, std::abs(cx - x) + std::abs(cy - y));
        }
    }
    // The bonus falls with the distance in steps: 3 at distance 0, 1.5 at 1, 1 at 2. It stays far
    // below the 10 of a single layer, so it only separates swaps that do no work.
    return kNearWork / (1 + best);
}

// The cells the power-ups among the cleared pieces reach as well.
Cells blasts(const BoardView& v, const Cells& cleared) {
    // Only the power-ups among the cleared pieces fire here. A power-up that is merely reached
    // adds its own cell but does not go off in turn.
    Cells reached;
    for (const auto& [x, y] : cleared) {
        const int power = v.board.piece(x, y).power;
        if (power == rules::kBomb) add(reached, rules::blockAround(rules::pos(x, y)));
        if (power == rules::kRowLightning) add(reached, rules::rowCells(y));
        if (power == rules::kColumnLightning) add(reached, rules::columnCells(x));
    }
    // Cells whose piece the blast does not take are dropped, and so are those already cleared,
    // which leaves only what the blasts add. Going on from the iterator erase returns keeps the
    // loop valid while it removes entries.
    for (auto it = reached.begin(); it != reached.end();) {
        const auto [x, y] = *it;
        const bool taken = rules::blastTakesPiece(v.board.piece(x, y), v.board.code(x, y));
        it = taken && !cleared.count(*it) ? std::next(it) : reached.erase(it);
    }
    return reached;
}

double starWorth(const BoardView& v, const Cells& cleared, GridPos starNow) {
    const int sx = starNow.x, sy = starNow.y;
    // The star must be present when this is called. Rows count upwards, so a star going from row 5
    // to row 4 earns 40, and one that would rise earns a negative amount.
    double worth = kStarStep * ((*v.star).y - sy);
    for (const auto& [x, y] : cleared) worth += x == sx && y < sy ? kUnderStar : 0;
    return worth;
}

double worthOf(const BoardView& v, const Cells& cleared, double specials, GridPos starNow) {
    Cells all = cleared;
    // Blasted cells join the cleared ones before anything is weighed, so they also take layers,
    // break overlays and clear the way under the star.
    for (const auto& c : blasts(v, cleared)) all.insert(c);
    double worth = kPiece * double(all.size()) + specials;
    // In the star phase layers and overlays no longer count. Before it, nearness is added only
    // when the swap does no work: a plain run of three that takes one layer is worth 3 + 10 = 13,
    // while one that takes nothing gets 3 plus at most 3.
    if (v.star) return worth + starWorth(v, all, starNow);
    const double work = clearingWorth(v, all);
    return worth + work + (work == 0 ? nearnessToWork(v, all) : 0);
}

// The two pieces exchanged, then the runs through both cells.
double standingWorth(const BoardView& v, GridPos a, GridPos b) {
    // The swap is tried on a copy, so the view stays as it was for the next candidate.
    Board after = v.board;
    std::swap(after.at(a.x, a.y), after.at(b.x, b.y));
    Cells cleared;
    double specials = 0;
    for (const GridPos p : {a, b}) {
        const int x = p.x, y = p.y, type = after.piece(x, y).type;
        const PosList row = JewelController::RowChecker(after, type, x, y);
        const PosList column = JewelController::ColumnChecker(after, type, x, y);
        // The lengths of both runs are added, so a cell listed in both counts twice here, though
        // only once in the cleared set. Exactly four earns the bomb weight, five or more the
        // colour bomb weight.
        const std::size_t n = row.size() + column.size();
        specials += n >= 5 ? kColourBombMade : n == 4 ? kBombMade : 0;
        add(cleared, row);
        add(cleared, column);
    }
    GridPos starNow = v.star.value_or(rules::kNoPos);
    // The star travels with its piece. Both tests read the old position from the view, so the
    // second cannot undo the first.
    if (v.star && *v.star == a) starNow = b;
    if (v.star && *v.star == b) starNow = a;
    return worthOf(v, cleared, specials, starNow);
}

// The colour bomb takes every free piece of the other piece's colour.
double sweepWorth(const BoardView& v, GridPos a, GridPos b) {
    const Board& bd = v.board;
    // The colour bomb may be either of the two, so the colour is read from the other one.
    const int colour = bd.piece(a.x, a.y).type == rules::kColourBomb
                           ? bd.piece(b.x, b.y).type
                           : bd.piece(a.x, a.y).type;
    // Both swapped cells are cleared whatever the tests below say about them.
    Cells cleared{{a.x, a.y}, {b.x, b.y}};
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            if (bd.piece(x, y).rests() && bd.piece(x, y).type == colour &&
                rules::sweepTakesPiece(bd.code(x, y)))
                cleared.insert({x, y});
        }
    }
    // The star is taken where it stands before the swap, so a sweep earns nothing for moving it,
    // only for the cells cleared below it.
    return worthOf(v, cleared, 0, v.star.value_or(rules::kNoPos));
}

bool swappable(const Board& b, int x, int y) {
    return b.piece(x, y).rests() && !rules::holdsPiece(b.code(x, y));
}

}  // namespace

std::vector<Choice> rankSwaps(const BoardView& view) {
    std::vector<Choice> out;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            if (!swappable(view.board, x, y)) continue;
            // Looking only right and up meets each pair of neighbours once. The list stays in
            // board order and is not sorted by worth.
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                if (!rules::inBoard(nx, ny) || !swappable(view.board, nx, ny)) continue;
                const GridPos a = rules::pos(x, y), b = rules::pos(nx, ny);
                switch (rules::judgeSwap(view.board, a, b)) {
                    case rules::SwapVerdict::Stands: out.push_back({a, b, standingWorth(view, a, b)}); break;
                    case rules::SwapVerdict::Sweep: out.push_back({a, b, sweepWorth(view, a, b)}); break;
                    case rules::SwapVerdict::Bounces: break;
                }
            }
        }
    }
    return out;
}

std::optional<Choice> worthiest(const std::vector<Choice>& ranked) {
    // The first of equal maxima is returned, so ties go to the lowest x, then the lowest y, then
    // the right neighbour. Changing the order of the list changes which swap is played.
    const auto best = std::max_element(ranked.begin(), ranked.end(),
                                       [](const Choice& l, const Choice& r) { return l.worth < r.worth; });
    // An empty list ends here, before the iterator is read.
    if (best == ranked.end()) return std::nullopt;
    return *best;
}

std::optional<Choice> chooseSwap(const BoardView& view) { return worthiest(rankSwaps(view)); }

}  // namespace autoplay
