// Helpers of the board scenarios: boards with no pair and no move, and the steps a player takes on them.
#pragma once

#include <string>
#include <vector>

#include "board/Editor.hpp"
#include "board/Process.hpp"
#include "board_sketch.hpp"
#include "play/MapLoader.hpp"
#include "play/Menu.hpp"
#include "play/Touch.hpp"
#include "play_fixture.hpp"
#include "rules/JewelController.hpp"
#include "rules/Supporter.hpp"
#include "rules/swaps.hpp"

namespace board_scenarios {

using Brisella::Scripts::Editor;
using Brisella::Scripts::Touch;

using board_testing::text;
using testing_support::BoardRows;
using testing_support::calmBoard;
using testing_support::piecesOf;
using testing_support::PieceTypes;
using testing_support::PlayFixture;

inline bool anyRun(PlayFixture& f) {
    const rules::Board b = f.board();
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            const rules::Piece& p = b.piece(x, y);
            if (!p.exists() || p.type >= rules::kColourBomb || rules::holdsPiece(b.code(x, y))) continue;
            if (!Brisella::Scripts::JewelController::RowChecker(b, p.type, x, y).empty()) return true;
            if (!Brisella::Scripts::JewelController::ColumnChecker(b, p.type, x, y).empty()) return true;
        }
    }
    return false;
}

// Every board below is drawn over the calm board, colour (x + 2y) mod 6, so only the changed cells make
// runs.

// Row 7: (2,6) up makes 2 2 2 at x = 0..2. Column 5: (6,4) left makes 5 5 5 at y = 2..4.
constexpr BoardRows kTwoMoves = {
    "4 5 0 1 2 3 4", "2 2 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 5",
    "0 1 2 3 4 5 0", "4 5 0 1 2 5 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0",
};
// (3,4) right makes 5 5 5 up column 4; (0,8) is empty.
constexpr BoardRows kSlide = {
    ". 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 5 5 0", "4 5 0 1 5 3 4", "2 3 4 5 0 1 2",
    "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0",
};

// Lets the start-up fill the board, then replaces its pieces, still falling in, with a resting board.
inline void ready(PlayFixture& f, const PieceTypes& pieces, bool quietBoard = true) {
    f.seconds(3.4);
    f.placePieces(pieces);
    if (quietBoard) {
        EXPECT_FALSE(anyRun(f)) << "the test board already holds a run";
    }
}

inline void ready(PlayFixture& f, BoardRows rows, bool quietBoard = true) {
    ready(f, piecesOf(rows), quietBoard);
}

inline void swap(PlayFixture& f, int x1, int y1, int x2, int y2) {
    f.tap(x1, y1);
    f.tap(x2, y2);
}

inline void settle(PlayFixture& f) {
    for (int i = 0; i < 60 * 30 && !f.quiet(); ++i) f.frames(1);
    ASSERT_TRUE(f.quiet());
}

inline int stateOf(const Jewel* p) { return p->render()->get<engine::Animator>()->getInteger("state"); }

inline Touch& touch(PlayFixture& f) { return *f.world().firstOfType<Touch>(); }

inline bool framed(PlayFixture& f, int x, int y) {
    return f.cellAt(x, y)->gameObject().findChild("vienxanh") != nullptr;
}

// Lightning strikes, by their flashes: sounds of one clip within a frame play once.
inline int strikes(PlayFixture& f) {
    int n = 0;
    for (const auto* o : f.world().roots()) n += o->name() == "LightingPoint(Clone)" ? 1 : 0;
    return n;
}

// Runs frames until the gravity pass has refilled cell (x, y); returns the frames it took.
inline int framesUntilRefilled(PlayFixture& f, int x, int y) {
    int n = 0;
    while (!f.at(x, y) && n < 120) {
        f.frames(1);
        ++n;
    }
    return n;
}

inline std::vector<engine::Ref<Jewel>> piecesAt(PlayFixture& f,
                                                std::initializer_list<std::pair<int, int>> cells) {
    std::vector<engine::Ref<Jewel>> out;
    for (auto [x, y] : cells) out.emplace_back(f.at(x, y));
    return out;
}
}  // namespace board_scenarios
