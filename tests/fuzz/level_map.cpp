// The level map reader on any bytes, and the rules on every board it lets through.
#include <string>

#include "harness.hpp"
#include "rules/JewelController.hpp"
#include "rules/Supporter.hpp"
#include "rules/gravity.hpp"
#include "rules/level_map.hpp"

using Brisella::Scripts::JewelController;

namespace {

// The map's own form: 9 lines of 7 tab-separated codes, top row first.
std::string mapText(const rules::Grid<int>& codes) {
    std::string text;
    for (int y = rules::kRows - 1; y >= 0; --y) {
        for (int x = 0; x < rules::kColumns; ++x) {
            text += std::to_string(codes[std::size_t(x)][std::size_t(y)]);
            text += x + 1 < rules::kColumns ? '\t' : '\n';
        }
    }
    return text;
}

// A piece on each cell that holds one, its colour taken from the codes so that runs occur.
rules::Board boardOf(const rules::Grid<int>& codes) {
    rules::Board b;
    b.codes = codes;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            const int code = codes[std::size_t(x)][std::size_t(y)];
            if (rules::holdsPiece(code)) b.at(x, y).type = static_cast<int>(static_cast<unsigned>(code) % 6);
        }
    }
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rules::LevelMapRead read = rules::readLevelMap(textOf(data, size));
    check(read.codes.has_value() == read.error.empty(), "a map read gives either its codes or an error");
    if (!read.codes) return 0;
    const rules::LevelMapRead again = rules::readLevelMap(mapText(*read.codes));
    check(again.codes == read.codes, "the codes written in the map's form read back the same");

    const rules::Board b = boardOf(*read.codes);
    Supporter().MoveSupportObject(b);
    rules::fallMoves(b);
    rules::refillCells(b);
    rules::firstFillCells(b);
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            rules::fallTarget(b, x, y);
            JewelController::RowChecker(b, b.piece(x, y).type, x, y);
            JewelController::ColumnChecker(b, b.piece(x, y).type, x, y);
        }
    }
    return 0;
}
