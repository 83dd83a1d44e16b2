// Scenario tests on the real play scene: what a player sees and hears as runs clear and pieces fall.
#include <gtest/gtest.h>

#include "board/Editor.hpp"
#include "board/JewelController.hpp"
#include "board/Process.hpp"
#include "play/MapLoader.hpp"
#include "play/Supporter.hpp"
#include "play/Touch.hpp"
#include "play_fixture.hpp"

using testing_support::PlayFixture;

namespace {

int pieceCount() {
    int n = 0;
    for (int x = 0; x < board::kColumns; ++x)
        for (int y = 0; y < board::kRows; ++y) n += JewelSpawn::at(x, y) ? 1 : 0;
    return n;
}

bool anyRun() {
    for (int x = 0; x < board::kColumns; ++x) {
        for (int y = 0; y < board::kRows; ++y) {
            const Jewel* p = JewelSpawn::at(x, y);
            if (!p || p->type >= 9 || CellScript::code(x, y) > 9) continue;
            if (!JewelController::RowChecker(p->type, y, x).empty()) return true;
            if (!JewelController::ColumnChecker(p->type, x, y).empty()) return true;
        }
    }
    return false;
}

TEST(BoardScenario, StartUpSlidesTheBoardInAndFillsItUntilQuiet) {
    PlayFixture f("1-01");
    auto* board = f.world().find("Board");
    const float startX = board->localPosition().x;
    f.seconds(1.4);
    EXPECT_FLOAT_EQ(board->localPosition().x, startX);
    f.seconds(1.7);
    EXPECT_FLOAT_EQ(board->localPosition().x, -2.87f);
    EXPECT_EQ(pieceCount(), 0);
    f.startAndSettle();
    EXPECT_EQ(pieceCount(), 63);
    EXPECT_FALSE(anyRun());
    Supporter finder;
    finder.SetVirtualJewel();
    EXPECT_NE(finder.search()[0].x, -1) << "the first fill leaves a move";
}

}  // namespace
