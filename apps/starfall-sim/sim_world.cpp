// Sets the board up on a headless world; pieces are plain Jewel objects, as the queries only read the grids.
#include "sim_world.hpp"

#include "board/CellScript.hpp"
#include "board/JewelController.hpp"
#include "board/JewelSpawn.hpp"
#include "play/MapLoader.hpp"
#include "play/Supporter.hpp"

namespace sim {
namespace {

// Builds a board in the game's class-wide grids from a layout and a table of pieces, then lets the
// game's own code answer questions about it. The constructor creates the headless world first,
// then writes the mode, the cell map and the jewel list. The hint, swap, row and column queries
// read that shared state, so a second board built meanwhile would change the answers of the first.
headless::Options quietUnless(bool verbose) {
    headless::Options options;
    options.echoLog = verbose;
    return options;
}

}  // namespace

SimWorld::SimWorld(const board::Grid<int>& codes, bool classic, const Pieces& pieces, bool verbose)
    : h_(quietUnless(verbose)) {
    MapLoader::Mode = classic ? 0 : 1;
    CellScript::map = codes;
    // The list is shared by the class, so pointers from an earlier board must go before this one
    // is filled in. Cells without a piece then stay null, which swaps() relies on.
    JewelSpawn::JewelList = {};
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = 0; y < board::kRows; ++y) {
            const int type = pieces[std::size_t(x)][std::size_t(y)];
            if (type == kNoPiece) continue;
            engine::GameObject& o = h_.world().create("Jewel");
            o.setLocalPosition({float(x), float(y), -1});
            o.add<engine::TouchArea>();
            h_.world().create("Render", &o);
            auto& piece = o.add<Jewel>();
            piece.type = type;
            // PosMap has to agree with the list index below, because swaps() reports positions
            // from PosMap and not from its loop counters.
            piece.PosMap = {float(x), float(y)};
            JewelSpawn::JewelList[std::size_t(x)][std::size_t(y)] = &piece;
        }
    }
}

std::array<board::GridPos, 2> SimWorld::hint() const {
    Supporter finder;
    finder.SetVirtualJewel();
    return finder.search();
}

std::vector<Swap> SimWorld::swaps() const {
    std::vector<Swap> out;
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = 0; y < board::kRows; ++y) {
            const Jewel* selected = JewelSpawn::at(x, y);
            if (!selected) continue;
            // Looking only right and up gives each pair once: (2,3) with (3,3) is found from (2,3)
            // and not again from (3,3). In the last column and row this asks for a cell off the
            // board, where at() has to answer null.
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                if (const Jewel* touched = JewelSpawn::at(nx, ny)) {
                    out.push_back({selected->PosMap, touched->PosMap, Touch::judge(selected, touched)});
                }
            }
        }
    }
    return out;
}

// The checkers take the fixed coordinate first: y then x for a row, x then y for a column.
board::PosList SimWorld::row(board::GridPos at, int type) const {
    return JewelController::RowChecker(type, board::gy(at), board::gx(at));
}

board::PosList SimWorld::column(board::GridPos at, int type) const {
    return JewelController::ColumnChecker(type, board::gx(at), board::gy(at));
}

}  // namespace sim
