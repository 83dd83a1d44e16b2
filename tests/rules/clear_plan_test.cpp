// What a run's clear takes, on small boards: the runs come from the run finder, as in play.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board_sketch.hpp"
#include "rules/JewelController.hpp"
#include "rules/clear_plan.hpp"

using Brisella::Scripts::JewelController;

namespace {

using rules::Board;
using rules::GridPos;
using rules::PosList;
using board_testing::Sketch;
using board_testing::text;

// "+" marks the upgraded cell.
std::string text(const rules::ClearPlan& plan) {
    // Steps are printed in the order of the plan, so the comparisons check order as well as
    // content. A plan that clears (0,4) and upgrades (1,4) reads "(0,4) +(1,4)".
    std::string out;
    for (const auto& step : plan.steps)
        out += (out.empty() ? "" : " ") + std::string(step.upgrade ? "+" : "") + text(step.at);
    return out;
}

TEST(ClearPlan, TheRunGoesInOrderButForItsUpgradeAndThePiecesThatResolveThemselves) {
    const struct {
        const char* what;
        Sketch board;
        // The run is searched through at; upgradeAt is kNoPos when no piece of the run is to be
        // upgraded.
        GridPos at, upgradeAt;
        std::function<void(Board&)> tweak;
        const char* expected;
        // The cell expected to chime, or kNoPos when the clear has none.
        GridPos chime;
    } cases[] = {
        {"a run of three",
         Sketch().row(4, "2 2 2 . . . ."),
         {1, 4},
         rules::kNoPos,
         {},
         "(0,4) (1,4) (2,4)",
         {0, 4}},
        {"a run of four upgrades its cell instead",
         Sketch().row(4, "3 3 3 3 . . ."),
         {2, 4},
         {1, 4},
         {},
         "(0,4) +(1,4) (2,4) (3,4)",
         {0, 4}},
        {"an upgraded first cell does not chime",
         Sketch().row(4, "3 3 3 3 . . ."),
         {2, 4},
         {0, 4},
         {},
         "+(0,4) (1,4) (2,4) (3,4)",
         rules::kNoPos},
        {"a first piece with a power-up does not chime",
         Sketch().row(4, "2 2 2 . . . ."),
         {1, 4},
         rules::kNoPos,
         [](Board& b) { b.at(0, 4).power = rules::kBomb; },
         "(0,4) (1,4) (2,4)",
         rules::kNoPos},
        {"a crossing piece resolves at its own check",
         Sketch().row(4, "2 2 2 . . . ."),
         {1, 4},
         rules::kNoPos,
         [](Board& b) { b.at(2, 4).crossing = true; },
         "(0,4) (1,4)",
         {0, 4}},
        {"a crossing piece is still upgraded",
         Sketch().row(4, "3 3 3 3 . . ."),
         {2, 4},
         {1, 4},
         [](Board& b) { b.at(1, 4).crossing = true; },
         "(0,4) +(1,4) (2,4) (3,4)",
         {0, 4}},
        {"a row and a column through the cell, the cell once",
         Sketch().row(4, "1 1 1 . . . .").column(1, 2, "1 1 1 1"),
         {1, 4},
         rules::kNoPos,
         {},
         "(0,4) (1,4) (2,4) (1,2) (1,3) (1,5)",
         {0, 4}},
    };
    for (const auto& c : cases) {
        Board b = c.board.board();
        // The tweak goes in before the run search, so the finder and the plan see the same flags.
        if (c.tweak) c.tweak(b);
        const int type = b.piece(c.at.x, c.at.y).type;
        // Both directions are searched for each case, and a direction without a run hands
        // planClear an empty list. In the last case the row gives (0,4) to (2,4) and the column
        // (1,2) to (1,5); the row comes first and (1,4) isn't taken again.
        const auto row = JewelController::RowChecker(b, type, c.at.x, c.at.y);
        const auto column = JewelController::ColumnChecker(b, type, c.at.x, c.at.y);
        const rules::ClearPlan plan = rules::planClear(b, type, c.at, row, column, c.upgradeAt);
        EXPECT_EQ(text(plan), c.expected) << c.what;
        EXPECT_EQ(plan.chime, c.chime) << c.what;
    }
}

TEST(ClearPlan, PiecesAlreadyLeavingOrOfAnotherColourStay) {
    Board b = Sketch().row(4, "2 2 2 2 . . .").board();
    // The run is found while all four pieces still match, so the list passed to planClear below is
    // older than the board. That makes the plan check each piece again.
    const PosList row = JewelController::RowChecker(b, 2, 1, 4);
    ASSERT_EQ(text(row), "(0,4) (1,4) (2,4) (3,4)");
    b.at(3, 4).leaving = true;
    b.at(2, 4).type = 5;  // changed since the run was found, as a colour bomb's cell is
    // The plan is asked for colour 2: (2,4) drops out because it is now 5, and (3,4) because it is
    // leaving.
    EXPECT_EQ(text(rules::planClear(b, 2, {1, 4}, row, {}, rules::kNoPos)), "(0,4) (1,4)");
}

}  // namespace
