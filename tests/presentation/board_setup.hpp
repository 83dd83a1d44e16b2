// Boards for the presentation tests: a settled play scene with a known board that has no run and no move.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <ostream>
#include <string>

#include "board/CellScript.hpp"
#include "board/JewelSpawn.hpp"
#include "board/level_map.hpp"
#include "play/MapLoader.hpp"
#include "play_fixture.hpp"

namespace presentation_support {

using testing_support::PlayFixture;

// A piece to put in place of the calm colour: a type token, or "." for no piece.
struct Put {
    int x, y;
    const char* token;
};

// Colour (x + 2y) mod 5: no two neighbours share a colour in a line, so nothing clears by itself.
inline std::string calmToken(int x, int y) { return std::to_string((x + 2 * y) % 5); }

// Holes stay empty unless a change puts a piece there.
inline void placeCalm(PlayFixture& f, std::initializer_list<Put> changes = {}) {
    std::array<std::string, board::kRows> rows;
    for (int y = 0; y < board::kRows; ++y) {
        std::array<std::string, board::kColumns> tokens;
        for (int x = 0; x < board::kColumns; ++x)
            tokens[x] = CellScript::code(x, y) > 0 ? calmToken(x, y) : ".";
        for (const Put& p : changes) {
            if (p.y == y) tokens[p.x] = p.token;
        }
        for (int x = 0; x < board::kColumns; ++x) rows[board::kRows - 1 - y] += (x ? " " : "") + tokens[x];
    }
    f.placeBoard({rows[0].c_str(), rows[1].c_str(), rows[2].c_str(), rows[3].c_str(), rows[4].c_str(),
                  rows[5].c_str(), rows[6].c_str(), rows[7].c_str(), rows[8].c_str()});
    for (const Put& p : changes) {
        if (Jewel* j = f.at(p.x, p.y); j && j->type == 99) j->PowerUp = 99;
    }
}

// Names a table case in failure messages instead of printing its bytes.
template <class Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The first fill may hold runs whose clears take layers and break overlays; the cells are put back as the
// level map has them, so every case starts from the layout it names.
inline void restoreLayout(PlayFixture& f, const std::string& mapName) {
    const auto text = f.world().loadText("Maps/" + mapName);
    ASSERT_TRUE(text.has_value());
    const auto codes = board::readLevelMap(*text).codes;
    ASSERT_TRUE(codes.has_value());
    MapLoader::CellNotEmpty = 0;
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = 0; y < board::kRows; ++y) {
            const int code = (*codes)[std::size_t(x)][std::size_t(y)];
            CellScript::map[std::size_t(x)][std::size_t(y)] = code;
            Cell* cell = CellScript::cellAt(x, y);
            if (!cell) continue;
            while (cell->gameObject().childCount() > 0) f.world().destroy(cell->gameObject().child(0));
            cell->Type = code;
            cell->isEmpty = false;
            cell->setSprite(board::layersOf(code));
            cell->CellEffectAdd();
            ++MapLoader::CellNotEmpty;
        }
    }
}

inline void settleCalm(PlayFixture& f, const std::string& mapName, std::initializer_list<Put> changes = {}) {
    f.startAndSettle();
    restoreLayout(f, mapName);
    placeCalm(f, changes);
}

inline int pieceCount() {
    int n = 0;
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = 0; y < board::kRows; ++y) n += JewelSpawn::at(x, y) ? 1 : 0;
    }
    return n;
}

}  // namespace presentation_support
