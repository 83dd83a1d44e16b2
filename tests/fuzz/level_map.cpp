// The level map reader on any bytes, and the rules on every board it lets through.
#include <string>

#include "harness.hpp"
#include "rules/JewelController.hpp"
#include "rules/Supporter.hpp"
#include "rules/gravity.hpp"
#include "rules/level_map.hpp"

namespace {

// The map's own form: 9 lines of 7 tab-separated codes, top row first.
std::string mapText(const board::Grid<int>& codes) {
    std::string text;
    for (int y = board::kRows - 1; y >= 0; --y) {
        for (int x = 0; x < board::kColumns; ++x) {
            text += std::to_string(codes[std::size_t(x)][std::size_t(y)]);
            text += x + 1 < board::kColumns ? '\t' : '\n';
        }
    }
    return text;
}

// A piece on each cell that holds one, its colour taken from the codes so that runs occur.
board::Board boardOf(const board::Grid<int>& codes) {
    board::Board b;
    b.codes = codes;
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = 0; y < board::kRows; ++y) {
            const int code = codes[std::size_t(x)][std::size_t(y)];
            if (board::holdsPiece(code)) b.at(x, y).type = static_cast<int>(static_cast<unsigned>(code) % 6);
        }
    }
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const board::LevelMapRead read = board::readLevelMap(textOf(data, size));
    check(read.codes.has_value() == read.error.empty(), "a map read gives either its codes or an error");
    if (!read.codes) return 0;
    const board::LevelMapRead again = board::readLevelMap(mapText(*read.codes));
    check(again.codes == read.codes, "the codes written in the map's form read back the same");

    const board::Board b = boardOf(*read.codes);
    Supporter().MoveSupportObject(b);
    board::fallMoves(b);
    board::refillCells(b);
    board::firstFillCells(b);
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = 0; y < board::kRows; ++y) {
            board::fallTarget(b, x, y);
            JewelController::RowChecker(b, b.piece(x, y).type, x, y);
            JewelController::ColumnChecker(b, b.piece(x, y).type, x, y);
        }
    }
    return 0;
}
