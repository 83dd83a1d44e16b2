// Boards for the presentation tests: a settled play scene with a known board that has no run and no move.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <ostream>
#include <string>

#include "board/CellScript.hpp"
#include "board/JewelSpawn.hpp"
#include "play/MapLoader.hpp"
#include "play_fixture.hpp"
#include "rules/level_map.hpp"

namespace presentation_support {

using testing_support::PlayFixture;

// A piece to put in place of the calm colour: a type token, or "." for no piece.
struct Put {
    int x, y;
    const char* token;
};

// The calm board over the layout (holes stay empty unless a change puts a piece there), with changes.
inline void placeCalm(PlayFixture& f, std::initializer_list<Put> changes = {}) {
    testing_support::PieceTypes types = testing_support::calmBoard();
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            if (rules::isHole(f.code(x, y))) types[std::size_t(x)][std::size_t(y)] = rules::kNoPiece;
        }
    }
    for (const Put& p : changes) {
        types[std::size_t(p.x)][std::size_t(p.y)] =
            std::string(p.token) == "." ? rules::kNoPiece : std::stoi(p.token);
    }
    f.placePieces(types);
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
    const auto codes = rules::readLevelMap(*text).codes;
    ASSERT_TRUE(codes.has_value());
    f.session().MapLoader.CellNotEmpty = 0;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            const int code = (*codes)[std::size_t(x)][std::size_t(y)];
            f.session().board.codes[std::size_t(x)][std::size_t(y)] = code;
            Cell* cell = f.cellAt(x, y);
            if (!cell) continue;
            while (cell->gameObject().childCount() > 0) f.world().destroy(cell->gameObject().child(0));
            cell->Type = code;
            cell->isEmpty = false;
            cell->setSprite(rules::layersOf(code));
            cell->CellEffectAdd();
            ++f.session().MapLoader.CellNotEmpty;
        }
    }
}

inline void settleCalm(PlayFixture& f, const std::string& mapName, std::initializer_list<Put> changes = {}) {
    f.startAndSettle();
    restoreLayout(f, mapName);
    placeCalm(f, changes);
}

}  // namespace presentation_support
