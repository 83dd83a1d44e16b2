// Scenario tests on the real play scene: what a player sees and hears as runs clear and pieces fall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Editor.hpp"
#include "board/JewelController.hpp"
#include "board/Process.hpp"
#include "board_sketch.hpp"
#include "play/MapLoader.hpp"
#include "play/Menu.hpp"
#include "play/Supporter.hpp"
#include "play/Touch.hpp"
#include "play_fixture.hpp"

using board_testing::text;
using testing_support::BoardRows;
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

// Every board below is drawn over colour (x + 2y) mod 6, which has no pair and no move, so only the
// changed cells make runs.

// Row 7: (2,6) up makes 2 2 2 at x = 0..2. Column 5: (6,4) left makes 5 5 5 at y = 2..4.
constexpr BoardRows kTwoMoves = {
    "4 5 0 1 2 3 4", "2 2 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 5",
    "0 1 2 3 4 5 0", "4 5 0 1 2 5 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0",
};
// No move anywhere.
constexpr BoardRows kNoMove = {
    "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
    "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0",
};
// (3,4) right makes 5 5 5 up column 4; (0,8) is empty.
constexpr BoardRows kSlide = {
    ". 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 5 5 0", "4 5 0 1 5 3 4", "2 3 4 5 0 1 2",
    "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0",
};

// Lets the start-up fill the board, then replaces its pieces, still falling in, with a resting board.
void ready(PlayFixture& f, BoardRows rows, bool quietBoard = true) {
    f.seconds(3.4);
    f.placeBoard(rows);
    if (quietBoard) {
        EXPECT_FALSE(anyRun()) << "the test board already holds a run";
    }
}

void swap(PlayFixture& f, int x1, int y1, int x2, int y2) {
    f.tap(x1, y1);
    f.tap(x2, y2);
}

void settle(PlayFixture& f) {
    for (int i = 0; i < 60 * 30 && !f.quiet(); ++i) f.frames(1);
    ASSERT_TRUE(f.quiet());
}

int stateOf(const Jewel* p) { return p->render()->get<engine::Animator>()->getInteger("state"); }

Touch& touch(PlayFixture& f) { return *f.world().firstOfType<Touch>(); }

bool framed(int x, int y) { return CellScript::cellAt(x, y)->gameObject().findChild("vienxanh") != nullptr; }

// Lightning strikes, by their flashes: sounds of one clip within a frame play once.
int strikes(PlayFixture& f) {
    int n = 0;
    for (const auto* o : f.world().roots()) n += o->name() == "LightingPoint(Clone)" ? 1 : 0;
    return n;
}

// Runs frames until the gravity pass has refilled cell (x, y); returns the frames it took.
int framesUntilRefilled(PlayFixture& f, int x, int y) {
    int n = 0;
    while (!f.at(x, y) && n < 120) {
        f.frames(1);
        ++n;
    }
    return n;
}

std::vector<engine::Ref<Jewel>> piecesAt(PlayFixture& f, std::initializer_list<std::pair<int, int>> cells) {
    std::vector<engine::Ref<Jewel>> out;
    for (auto [x, y] : cells) out.emplace_back(f.at(x, y));
    return out;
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

// ---- Piece lifecycle and gravity ----

TEST(BoardScenario, ARowRunLeavesTheGridAtOnceTakesALayerEachAndIsGoneAt0_7s) {
    PlayFixture f("1-03");
    ready(f, kTwoMoves);
    const int notEmpty = MapLoader::CellNotEmpty;
    auto run = piecesAt(f, {{0, 7}, {1, 7}, {2, 6}});
    auto above = piecesAt(f, {{0, 8}, {1, 8}, {2, 8}});
    swap(f, 2, 6, 2, 7);

    for (int x = 0; x < 3; ++x) EXPECT_EQ(f.at(x, 7), nullptr) << x;
    for (const auto& p : run) EXPECT_TRUE(p && p->isDestroy);
    EXPECT_TRUE(run[0]->isSound) << "the leftmost piece plays the clear sound";
    EXPECT_FALSE(run[1]->isSound);
    EXPECT_FALSE(run[2]->isSound);
    EXPECT_EQ(CellScript::cellAt(0, 7)->Type, 0);
    EXPECT_TRUE(CellScript::cellAt(0, 7)->isEmpty);
    EXPECT_EQ(CellScript::cellAt(1, 7)->Type, 0);
    EXPECT_EQ(CellScript::cellAt(2, 7)->Type, 1) << "a two-layer cell keeps one layer";
    EXPECT_FALSE(CellScript::cellAt(2, 7)->isEmpty);
    EXPECT_EQ(CellScript::cellAt(2, 7)->gameObject().get<engine::Animator>()->lastClip(), "bluetogray");
    EXPECT_EQ(MapLoader::CellNotEmpty, notEmpty - 2);

    f.frames(11);
    EXPECT_EQ(f.h().audio.count("jewelclr"), 0);
    f.frames(1);
    EXPECT_EQ(f.h().audio.count("jewelclr"), 1) << "0.2 s after the clear began";
    EXPECT_EQ(stateOf(run[0].get()), 2) << "the clear animation of colour 2";
    EXPECT_EQ(f.at(0, 8), above[0].get());
    const int gravity = 12 + framesUntilRefilled(f, 0, 7);
    EXPECT_GE(gravity, 27) << "no gravity before 0.45 s";
    EXPECT_LE(gravity, 28) << "gravity in the first frame after 0.45 s";
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(f.at(x, 7), above[std::size_t(x)].get()) << "fell one row, column " << x;
        EXPECT_EQ(above[std::size_t(x)]->baseY, 7);
        ASSERT_NE(f.at(x, 8), nullptr);
        EXPECT_FLOAT_EQ(f.at(x, 8)->gameObject().localPosition().y, 11)
            << "refilled from above, column " << x;
    }
    f.frames(41 - gravity);
    for (const auto& p : run) EXPECT_TRUE(p) << "still showing its clear";
    f.frames(1);
    for (const auto& p : run) EXPECT_FALSE(p) << "destroyed 0.7 s after its clear began";
    EXPECT_EQ(f.h().audio.count("jewelclr"), 1);
}

TEST(BoardScenario, ClassicCellsKeepTheirLayers) {
    PlayFixture f("classic", 0);
    ready(f, kTwoMoves);
    swap(f, 2, 6, 2, 7);
    ASSERT_EQ(f.at(0, 7), nullptr);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(CellScript::cellAt(x, 7)->Type, 1) << x;
        EXPECT_FALSE(CellScript::cellAt(x, 7)->isEmpty) << x;
    }
}

TEST(BoardScenario, APieceOnACrossingByItsOwnCheckIsLeftToIt) {
    PlayFixture f("1-01");
    ready(f,
          {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "1 1 1 5 0 1 2",
           "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"},
          false);
    Jewel* crossing = f.at(1, 4);
    crossing->listX = {{0, 4}, {1, 4}, {2, 4}};
    crossing->listY = {{1, 4}, {1, 5}, {1, 6}};
    f.at(0, 4)->JewelProcessing();
    f.frames(1);
    EXPECT_EQ(f.at(0, 4), nullptr);
    EXPECT_EQ(f.at(2, 4), nullptr);
    EXPECT_EQ(f.at(1, 4), crossing);
    EXPECT_FALSE(crossing->isDestroy);
}

TEST(BoardScenario, AColumnThatLosesThreeFallsThreeRowsAndRefillsFromY11) {
    PlayFixture f("1-01");
    ready(f, kTwoMoves);
    auto above = piecesAt(f, {{5, 5}, {5, 6}, {5, 7}, {5, 8}});
    engine::Ref<Jewel> mover = f.at(6, 4);
    engine::Ref<Jewel> bottom = f.at(5, 2);
    swap(f, 6, 4, 5, 4);
    for (int y = 2; y <= 4; ++y) EXPECT_EQ(f.at(5, y), nullptr) << y;
    EXPECT_TRUE(mover->isSound) << "a column run lists the checking piece first";
    EXPECT_FALSE(bottom->isSound);

    framesUntilRefilled(f, 5, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.at(5, 2 + i), above[std::size_t(i)].get()) << "fell three rows from row " << 5 + i;
        EXPECT_EQ(above[std::size_t(i)]->baseY, 2 + i);
    }
    for (int y = 6; y <= 8; ++y) {
        ASSERT_NE(f.at(5, y), nullptr);
        EXPECT_FLOAT_EQ(f.at(5, y)->gameObject().localPosition().y, float(y + 5))
            << "new piece for row " << y;
        EXPECT_EQ(f.at(5, y)->baseY, y);
    }
    settle(f);
    EXPECT_EQ(pieceCount(), 63);
}

TEST(BoardScenario, ClearsThatOverlapMergeIntoOneGravityPassAfterTheLast) {
    PlayFixture f("1-01");
    ready(f, kTwoMoves);
    swap(f, 2, 6, 2, 7);
    f.seconds(0.3);
    swap(f, 6, 4, 5, 4);
    ASSERT_EQ(f.at(5, 3), nullptr);
    f.seconds(0.25);
    EXPECT_EQ(f.at(0, 7), nullptr) << "the first clear began 0.5 s ago, but a later one restarted the timer";
    f.seconds(0.25);
    EXPECT_NE(f.at(0, 7), nullptr);
    EXPECT_NE(f.at(5, 2), nullptr);
}

TEST(BoardScenario, ARunOfFourLeavesABombOnItsSecondPiece) {
    // Row 3 holds 0 0 . 0 or 0 . 0 0; the 0 below the gap moves up into it.
    static constexpr BoardRows kThirdMissing = {
        "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
        "0 0 2 0 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0",
    };
    static constexpr BoardRows kSecondMissing = {
        "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
        "0 2 0 0 4 5 0", "4 0 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0",
    };
    const struct {
        const char* what;
        BoardRows rows;
        int gap;
        bool moverIsBomb;
    } cases[] = {
        {"made by the third piece: the second becomes a bomb", kThirdMissing, 2, false},
        {"made by the second piece: it becomes the bomb", kSecondMissing, 1, false},
        {"made by the second piece, already a bomb: all four go and it explodes", kSecondMissing, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayFixture f("1-01");
        ready(f, c.rows);
        if (c.moverIsBomb) f.at(c.gap, 2)->PowerUp = 1;
        engine::Ref<Jewel> bomb = c.gap == 2 ? f.at(1, 3) : f.at(1, 2);
        swap(f, c.gap, 2, c.gap, 3);
        for (int x : {0, 2, 3}) EXPECT_EQ(f.at(x, 3), nullptr) << x;
        if (c.moverIsBomb) {
            EXPECT_EQ(f.at(1, 3), nullptr);
            EXPECT_EQ(strikes(f), 0);
            f.seconds(0.25);
            EXPECT_EQ(f.h().audio.count("boom"), 1);
            for (auto [x, y] : {std::pair{0, 2}, {1, 2}, {2, 2}, {0, 4}, {1, 4}, {2, 4}}) {
                EXPECT_EQ(f.at(x, y), nullptr) << "blast at " << x << "," << y;
            }
            continue;
        }
        EXPECT_EQ(f.at(1, 3), bomb.get());
        EXPECT_EQ(bomb->PowerUp, 1);
        EXPECT_FALSE(bomb->isDestroy);
        EXPECT_NE(bomb->render()->findChild("Bomb(Clone)"), nullptr) << "bomb marker";
        EXPECT_EQ(CellScript::cellAt(1, 3)->Type, 0) << "the upgrade takes the cell's layer";
        EXPECT_EQ(strikes(f), 1) << "one lightning strike";
    }
}

// Direct calls on the real scene: which pieces an area clear takes and which overlays it breaks.
TEST(BoardScenario, AreaClearsTakeTheirCellsAndBreakOverlaysAhead) {
    // test-lines: ice at x = 0, 2, 3 of row 4 and right of the hole at (3,2); the star piece at (5,4).
    static constexpr BoardRows kLines = {
        "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 99 2",
        "0 1 2 3 4 5 0", "4 5 0 . 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0",
    };
    const struct {
        const char* what;
        const char* map;
        BoardRows rows;
        void (*clear)(board::GridPos);
        int x, y;
        const char* taken;  // cells left without a piece
        const char* bared;  // cells whose overlay broke
    } cases[] = {
        {"a bomb in the corner", "1-01", kNoMove, &Editor::DestroyAround, 0, 0, "(0,0) (0,1) (1,0) (1,1)",
         ""},
        {"row lightning over two ice cells in a row, sparing the star piece", "test-lines", kLines,
         &Editor::RowLighting, 1, 4, "(1,4) (2,4) (3,4) (4,4) (6,4)", "(0,4) (2,4) (3,4)"},
        {"column lightning through a hole", "test-lines", kLines, &Editor::ColumnLighting, 3, 6,
         "(3,0) (3,1) (3,3) (3,4) (3,5) (3,6) (3,7) (3,8)", "(2,4) (3,4) (4,2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayFixture f(c.map);
        ready(f, c.rows);
        const auto codes = CellScript::map;
        c.clear({float(c.x), float(c.y)});
        board::PosList taken, bared;
        for (int x = 0; x < board::kColumns; ++x) {
            for (int y = 0; y < board::kRows; ++y) {
                if (!f.at(x, y) && CellScript::code(x, y) > 0) taken.push_back({float(x), float(y)});
                if (codes[std::size_t(x)][std::size_t(y)] >= 11 && CellScript::code(x, y) < 11) {
                    bared.push_back({float(x), float(y)});
                }
            }
        }
        EXPECT_EQ(text(taken), c.taken);
        EXPECT_EQ(text(bared), c.bared);
    }
}

TEST(BoardScenario, ABombClearsItsBlockButNotTheStarPieceNorPiecesUnderAnOverlay) {
    // Lock at (2,3) and ice at (4,3), diagonal to the bomb at (3,4); the star piece at (2,5).
    PlayFixture f("test-bomb-block");
    ready(f, {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 1 5 0", "4 5 99 1 2 3 4", "2 3 4 1 0 1 2",
              "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"});
    f.at(2, 5)->PowerUp = 99;
    f.at(3, 4)->PowerUp = 1;
    auto kept = piecesAt(f, {{2, 3}, {4, 3}, {2, 5}});
    swap(f, 4, 6, 3, 6);
    ASSERT_EQ(f.at(3, 4), nullptr) << "the bomb is in the run";
    f.seconds(0.25);
    EXPECT_EQ(f.h().audio.count("boom"), 1);
    for (auto [x, y] : {std::pair{2, 4}, {3, 3}, {4, 4}, {4, 5}})
        EXPECT_EQ(f.at(x, y), nullptr) << x << "," << y;
    EXPECT_EQ(f.at(2, 3), kept[0].get());
    EXPECT_EQ(f.at(4, 3), kept[1].get());
    EXPECT_EQ(f.at(2, 5), kept[2].get());
    EXPECT_EQ(CellScript::code(2, 3), 1);
    EXPECT_EQ(CellScript::code(4, 3), 1);
    EXPECT_EQ(f.h().audio.count("lockcash"), 1);
    EXPECT_EQ(f.h().audio.count("icecash"), 1);
    EXPECT_EQ(pieceCount(), 63 - 7) << "three of the run and four of the block";
}

TEST(BoardScenario, ARunOfFiveMakesAColourBombOnlyFromItsMiddle) {
    {
        PlayFixture f("1-01");
        ready(f, {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
                  "0 0 2 0 0 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"});
        engine::Ref<Jewel> middle = f.at(2, 2);
        swap(f, 2, 2, 2, 3);
        EXPECT_EQ(f.at(2, 3), middle.get());
        EXPECT_EQ(middle->type, 9);
        EXPECT_EQ(middle->PowerUp, 9);
        EXPECT_FALSE(middle->isDestroy);
        EXPECT_FALSE(middle->render()->get<engine::SpriteRenderer>()->visible) << "colour sprite hidden";
        EXPECT_NE(middle->render()->findChild("ColourBomb(Clone)"), nullptr);
        for (int x : {0, 1, 3, 4}) EXPECT_EQ(f.at(x, 3), nullptr) << x;
        EXPECT_EQ(strikes(f), 2) << "a strike for the bomb step and one for the colour bomb";
    }
    {
        PlayFixture f("1-01");
        ready(f,
              {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
               "0 0 0 0 4 5 0", "4 5 0 1 0 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"},
              false);
        engine::Ref<Jewel> end = f.at(4, 2);
        swap(f, 4, 2, 4, 3);
        EXPECT_EQ(f.at(4, 3), nullptr);
        EXPECT_TRUE(end->isDestroy);
        for (int x = 0; x < 4; ++x) {
            ASSERT_NE(f.at(x, 3), nullptr) << x;
            EXPECT_FALSE(f.at(x, 3)->isDestroy) << x;
            EXPECT_EQ(f.at(x, 3)->type, 0) << x;
        }
    }
}

TEST(BoardScenario, AnLMadeFromItsCornerMakesAColourBomb) {
    PlayFixture f("1-01");
    ready(f, {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 5 2 3 4 5 0", "4 5 0 1 2 3 4", "5 3 5 5 0 1 2",
              "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"});
    engine::Ref<Jewel> corner = f.at(0, 4);
    swap(f, 0, 4, 1, 4);
    EXPECT_EQ(f.at(1, 4), corner.get());
    EXPECT_EQ(corner->type, 9);
    for (auto [x, y] : {std::pair{2, 4}, {3, 4}, {1, 5}, {1, 6}})
        EXPECT_EQ(f.at(x, y), nullptr) << x << "," << y;
}

TEST(BoardScenario, AColourBombSwapSweepsThePartnersColourWhileTheBoardIsLocked) {
    PlayFixture f("1-01");
    ready(f, {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 9 0 1 2",
              "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"});
    f.seconds(1.8);
    ASSERT_TRUE(Menu::isRun);
    int zeros = 0;
    for (int x = 0; x < board::kColumns; ++x)
        for (int y = 0; y < board::kRows; ++y) zeros += f.at(x, y)->type == 0 ? 1 : 0;
    engine::Ref<Jewel> bomb = f.at(3, 4), partner = f.at(4, 4);
    swap(f, 3, 4, 4, 4);
    EXPECT_TRUE(bomb->isDestroy);
    EXPECT_TRUE(partner->isDestroy);
    EXPECT_EQ(text(bomb->PosMap), "(3,4)") << "the grid is not swapped";
    EXPECT_EQ(text(partner->PosMap), "(4,4)");
    EXPECT_TRUE(Editor::down);
    EXPECT_FALSE(Menu::isRun) << "the clock stands still";
    f.tap(1, 1);
    EXPECT_FALSE(touch(f).JewelSelected) << "presses are ignored during the sweep";

    // One swept piece every 0.3 s; the partner has left the grid before the sweep reaches it.
    const double sweep = 0.3 * (zeros - 1);
    f.seconds(sweep - 0.2);
    EXPECT_TRUE(Editor::down);
    for (int x = 0; x < board::kColumns; ++x)
        for (int y = 0; y < board::kRows; ++y)
            EXPECT_FALSE(f.at(x, y) && f.at(x, y)->type == 0) << x << "," << y;
    EXPECT_EQ(f.h().audio.count("bliz"), zeros - 1);
    f.seconds(0.3);
    EXPECT_FALSE(Editor::down);
    EXPECT_TRUE(Menu::isRun);
    EXPECT_FALSE(bomb);
}

// ---- Swap input ----

TEST(BoardScenario, ARefusedSwapBumpsBothTowardsEachOtherAndLeavesTheGrid) {
    PlayFixture f("1-01");
    ready(f, kNoMove);
    const std::string before = f.boardText();
    const struct {
        int x, y, selected, partner;
    } cases[] = {{4, 4, 13, 12}, {2, 4, 12, 13}, {3, 5, 10, 11}, {3, 3, 11, 10}};
    int bounces = 0;
    for (const auto& c : cases) {
        engine::Ref<Jewel> a = f.at(3, 4), b = f.at(c.x, c.y);
        swap(f, 3, 4, c.x, c.y);
        EXPECT_EQ(stateOf(a.get()), c.selected) << c.x << "," << c.y;
        EXPECT_EQ(stateOf(b.get()), c.partner) << c.x << "," << c.y;
        EXPECT_EQ(f.h().audio.count("unswap"), ++bounces);
        EXPECT_EQ(f.boardText(), before);
        f.seconds(0.25);
        EXPECT_EQ(stateOf(a.get()), 100);
        EXPECT_EQ(stateOf(b.get()), 100);
        EXPECT_FALSE(touch(f).JewelSelected);
    }
}

TEST(BoardScenario, InputIsIgnoredFor0_2sAfterASwapAttempt) {
    PlayFixture f("1-01");
    ready(f, kNoMove);
    swap(f, 3, 4, 4, 4);
    f.tap(2, 4);
    EXPECT_FALSE(touch(f).JewelSelected) << "within the cool-down";
    f.seconds(0.2);
    f.tap(2, 4);
    EXPECT_EQ(touch(f).JewelSelected.get(), f.at(2, 4));
}

TEST(BoardScenario, SelectionIsDroppedByADistantPartnerAndKeptByItselfOrAnEmptySpot) {
    PlayFixture f("1-01");
    ready(f, kSlide);
    const std::string before = f.boardText();
    const struct {
        const char* what;
        int x, y;
        bool kept;
    } cases[] = {
        {"a jewel two cells away", 5, 4, false},
        {"a diagonal neighbour", 4, 5, false},
        {"the selected jewel itself", 3, 4, true},
        {"an empty cell", 0, 8, true},
    };
    for (const auto& c : cases) {
        f.tap(3, 4);
        ASSERT_EQ(touch(f).JewelSelected.get(), f.at(3, 4)) << c.what;
        ASSERT_TRUE(framed(3, 4));
        f.tap(c.x, c.y);
        EXPECT_EQ(touch(f).JewelSelected.get(), c.kept ? f.at(3, 4) : nullptr) << c.what;
        EXPECT_EQ(framed(3, 4), c.kept) << c.what;
        EXPECT_EQ(f.boardText(), before) << c.what;
        if (c.kept) {
            f.tap(6, 0);
        } else {
            EXPECT_FALSE(framed(c.x, c.y)) << c.what << ": a further tap is needed";
            f.tap(c.x, c.y);
            EXPECT_EQ(touch(f).JewelSelected.get(), f.at(c.x, c.y)) << c.what;
            f.tap(0, 0);
        }
        ASSERT_FALSE(touch(f).JewelSelected) << c.what;
    }
}

TEST(BoardScenario, PressAndSlideSwapsInTheFirstFrameOverTheNeighbour) {
    PlayFixture f("1-01");
    ready(f, kSlide);
    engine::Ref<Jewel> a = f.at(3, 4);
    const engine::Vec3 from = a->gameObject().worldPosition();
    const engine::Vec3 to = f.at(4, 4)->gameObject().worldPosition();
    f.h().pressAt({from.x, from.y});
    f.frames(2);
    EXPECT_EQ(f.at(3, 4), a.get()) << "held on the selected jewel";
    f.h().moveTo({to.x, to.y});
    f.frames(1);
    EXPECT_EQ(f.at(4, 4), a.get()) << "swapped in the frame the pointer came over the neighbour";
    f.h().input.release();
    f.frames(1);
}

TEST(BoardScenario, TheBoardLockIgnoresPressesAndKeepsAnEarlierSelection) {
    PlayFixture f("1-01");
    ready(f, kSlide);
    engine::Ref<Jewel> a = f.at(3, 4);
    Editor::down = true;
    f.tap(3, 4);
    EXPECT_FALSE(touch(f).JewelSelected);
    Editor::down = false;
    f.tap(3, 4);
    ASSERT_EQ(touch(f).JewelSelected.get(), a.get());
    Editor::down = true;
    f.tap(4, 4);
    f.frames(2);
    EXPECT_EQ(f.at(3, 4), a.get()) << "no swap while locked";
    EXPECT_EQ(touch(f).JewelSelected.get(), a.get());
    Editor::down = false;
    f.frames(1);
    EXPECT_EQ(f.at(4, 4), a.get()) << "the partner search resumes with the pointer over the neighbour";
}

TEST(BoardScenario, PauseOpensOnceFromTheButtonAtOnceFromTheBackKeyAndNotAfterTheLevelEnds) {
    enum class Ended { No, Won, Lost };
    const struct {
        bool backKey;
        Ended ended;
    } cases[] = {{false, Ended::No}, {true, Ended::No},    {false, Ended::Won},
                 {true, Ended::Won}, {false, Ended::Lost}, {true, Ended::Lost}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.backKey ? "back key" : "pause button") + (c.ended == Ended::Won ? ", won"
                                                                             : c.ended == Ended::Lost
                                                                                 ? ", lost"
                                                                                 : ""));
        PlayFixture f("1-01");
        ready(f, kSlide);
        Menu::IsWin = c.ended == Ended::Won;
        Menu::IsLose = c.ended == Ended::Lost;
        const bool opens = c.ended == Ended::No;
        const engine::Vec3 button = f.world().find("pause")->worldPosition();
        auto press = [&] {
            if (c.backKey) {
                f.h().input.back();
            } else {
                f.h().pressAt({button.x, button.y});
            }
            f.frames(1);
            f.h().input.release();
        };
        press();
        EXPECT_EQ(touch(f).PauseUI->activeSelf(), opens && c.backKey)
            << "the back key needs no button animation";
        f.frames(1);
        f.seconds(0.15);
        EXPECT_EQ(touch(f).PauseUI->activeSelf(), opens);
        EXPECT_EQ(f.world().time().timeScale, opens ? 0.0f : 1.0f);
        EXPECT_EQ(Touch::isPause, opens);
        EXPECT_EQ(f.h().audio.count("click"), opens && !c.backKey ? 1 : 0);
        if (!c.backKey) {
            press();
            f.seconds(0.2);
            EXPECT_EQ(f.h().audio.count("click"), opens ? 1 : 0) << "a second press does nothing";
        }
        if (opens) {
            swap(f, 3, 4, 4, 4);
            EXPECT_FALSE(touch(f).JewelSelected) << "the open panel locks the board";
            EXPECT_EQ(text(f.at(3, 4)->PosMap), "(3,4)");
        }
    }
}

TEST(BoardScenario, TheStarPieceWinsOnReachingTheLowestCellOfItsColumn) {
    const struct {
        const char* what;
        BoardRows rows;
        int x1, y1, x2, y2;
    } cases[] = {
        {"swapped down onto it",
         {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
          "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 3 99 0 1 2", "0 1 2 3 4 5 0"},
         3,
         1,
         3,
         0},
        {"falling onto it when the cells below clear",
         {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
          "0 1 2 99 4 5 0", "4 5 0 1 5 3 4", "2 3 4 5 0 1 2", "0 1 2 5 4 5 0"},
         4,
         2,
         3,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayFixture f("1-01");
        ready(f, c.rows);
        engine::Ref<Jewel> star;
        for (int y = 0; y < board::kRows && !star; ++y) star = f.at(3, y)->type == 99 ? f.at(3, y) : nullptr;
        star->PowerUp = 99;
        swap(f, c.x1, c.y1, c.x2, c.y2);
        EXPECT_FALSE(Menu::IsWin);
        for (int i = 0; i < 120 && !Menu::IsWin; ++i) f.frames(1);
        EXPECT_TRUE(Menu::IsWin);
        EXPECT_EQ(f.at(3, 0), star.get());
        EXPECT_FLOAT_EQ(star->gameObject().localPosition().y, 0);
        EXPECT_TRUE(f.world().firstOfType<Menu>()->WinUI->activeSelf());
    }
}

// ---- Hints and no-move handling ----

double now(PlayFixture& f) { return f.world().time().time; }

TEST(BoardScenario, AHintShows3sAfterTheLastFallAndASelectionWithdrawsIt) {
    PlayFixture f("1-01");
    ready(f, kTwoMoves);
    // The first pair in column order: the 2 at (2,6) moves up into (2,7).
    engine::Ref<Jewel> a = f.at(2, 7), b = f.at(2, 6);
    while (stateOf(a.get()) != 101 && now(f) < 12) f.frames(1);
    EXPECT_NEAR(now(f), 5.0 + 3.0, 0.1) << "the level goes live at 5 s; falls ended at 3.4 s";
    EXPECT_EQ(stateOf(b.get()), 101);
    EXPECT_EQ(touch(f).SupportObj[0].get(), a.get());
    EXPECT_EQ(touch(f).SupportObj[1].get(), b.get());

    f.tap(0, 0);
    EXPECT_EQ(stateOf(a.get()), 100);
    EXPECT_EQ(stateOf(b.get()), 100);
    f.tap(6, 8);
    ASSERT_FALSE(touch(f).JewelSelected) << "a far tap drops the selection";
    const double dropped = now(f);
    while (stateOf(a.get()) != 101 && now(f) < dropped + 5) f.frames(1);
    EXPECT_NEAR(now(f), dropped + 3.0, 0.1) << "the wait starts again when the selection ends";
}

TEST(BoardScenario, WithoutAMoveTheMapModeRebuildsTheBoardBehindABanner) {
    PlayFixture f("1-01");
    ready(f, kNoMove);
    const std::string before = f.boardText();
    while (!Editor::down && now(f) < 12) f.frames(1);
    ASSERT_TRUE(Editor::down);
    const double found = now(f);
    EXPECT_NEAR(found, 5.0 + 1.5, 0.1) << "the search runs 1.5 s after the last fall, once live";
    EXPECT_FALSE(Menu::isRun);
    EXPECT_NE(f.world().find("nomove(Clone)"), nullptr);
    f.seconds(2.4);
    EXPECT_EQ(f.boardText(), before);
    EXPECT_TRUE(Editor::down);
    f.seconds(0.2);
    EXPECT_NE(f.boardText(), before) << "rebuilt 2.5 s after the banner";
    EXPECT_EQ(f.world().find("nomove(Clone)"), nullptr);
    Supporter finder;
    finder.SetVirtualJewel();
    EXPECT_NE(finder.search()[0].x, -1);
    EXPECT_FALSE(Menu::isRun);
    f.seconds(1.0);
    EXPECT_TRUE(Menu::isRun);
    EXPECT_FALSE(Editor::down);
    EXPECT_EQ(f.h().audio.count("fail"), 0);
}

TEST(BoardScenario, WithoutAMoveTheClassicModeIsLostOnce) {
    PlayFixture f("classic", 0);
    ready(f, kNoMove);
    while (!Menu::IsLose && now(f) < 12) f.frames(1);
    ASSERT_TRUE(Menu::IsLose);
    EXPECT_NEAR(now(f), 5.0 + 1.5, 0.1);
    EXPECT_FALSE(Menu::isRun);
    EXPECT_TRUE(touch(f).LoseUI->activeSelf());
    EXPECT_FALSE(touch(f).PlayingUI->activeSelf());
    f.seconds(2);
    EXPECT_EQ(f.h().audio.count("fail"), 1);
    EXPECT_FALSE(Editor::down) << "no rebuild in classic mode";
}

// ---- Locks, holes and the first fill ----

TEST(BoardScenario, ALockHoldsItsPieceAndCutsItsColumnFromTheRefill) {
    PlayFixture f("1-03");
    f.seconds(3.4);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(f.at(3, y), nullptr) << "the first fill stops at the lock, row " << y;
    for (int y = 5; y < 9; ++y) EXPECT_NE(f.at(3, y), nullptr) << y;

    f.placeBoard({"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2",
                  "0 1 2 3 1 5 0", "4 5 0 1 2 3 4", "2 3 4 1 0 1 2", "0 1 2 3 4 5 0"});
    ASSERT_FALSE(anyRun());
    auto column = piecesAt(f, {{3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}});
    swap(f, 4, 3, 3, 3);
    ASSERT_EQ(f.at(3, 2), nullptr);
    settle(f);
    EXPECT_EQ(f.at(3, 1), column[0].get()) << "the piece below the lock falls";
    for (int y = 2; y <= 4; ++y) EXPECT_EQ(f.at(3, y), nullptr) << "no refill below the lock, row " << y;
    for (int i = 1; i < 5; ++i) EXPECT_EQ(f.at(3, 4 + i), column[std::size_t(i)].get()) << "row " << 4 + i;
    EXPECT_EQ(CellScript::code(3, 5), 24);
}

TEST(BoardScenario, APieceLandingInALockCellDoesNotCheckForRuns) {
    PlayFixture f("1-03");
    // Row 5 reads 1 1 1 across the lock at (3,5).
    ready(f, {"4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 1 1 1 3 4", "2 3 4 5 0 1 2",
              "0 1 2 3 4 5 0", "4 5 0 1 2 3 4", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0"});
    Jewel* locked = f.at(3, 5);
    locked->gameObject().setLocalPosition({3, 5.5f, -1});
    locked->baseY = 5;
    locked->isMove = true;
    f.frames(10);
    ASSERT_EQ(locked->baseY, -1) << "landed";
    EXPECT_NE(f.at(2, 5), nullptr);
    EXPECT_NE(f.at(4, 5), nullptr);
    EXPECT_TRUE(locked->listX.empty()) << "no match check ran";
}

TEST(BoardScenario, PiecesFallThroughHoles) {
    PlayFixture f("1-02");
    ready(f, {". 5 0 1 2 3 .", "2 3 4 5 0 1 2", "0 1 2 3 4 5 0", "4 5 0 . 2 3 4", "2 3 4 . 0 1 2",
              "0 1 2 3 1 5 0", "4 5 0 1 2 3 4", "2 3 4 1 0 1 2", ". 1 2 3 4 5 ."});
    auto above = piecesAt(f, {{3, 6}, {3, 7}, {3, 8}});
    swap(f, 4, 3, 3, 3);
    framesUntilRefilled(f, 3, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.at(3, 1 + i), above[std::size_t(i)].get()) << "through the holes into row " << 1 + i;
        ASSERT_NE(f.at(3, 6 + i), nullptr);
        EXPECT_FLOAT_EQ(f.at(3, 6 + i)->gameObject().localPosition().y, float(11 + i));
    }
    EXPECT_EQ(f.at(3, 4), nullptr);
    EXPECT_EQ(f.at(3, 5), nullptr);
    settle(f);
    EXPECT_FLOAT_EQ(above[0]->gameObject().localPosition().y, 1);
    EXPECT_EQ(f.at(3, 4), nullptr);
    EXPECT_EQ(f.at(3, 5), nullptr);
}

TEST(BoardScenario, TheFirstFillReshufflesUntilAMoveExists) {
    // Four cells in a row: about one random fill in twenty has a move.
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        PlayFixture f("test-four-cells", 1, seed);
        f.seconds(3.4);
        ASSERT_EQ(pieceCount(), 4) << seed;
        Supporter finder;
        finder.SetVirtualJewel();
        EXPECT_NE(finder.search()[0].x, -1) << seed;
    }
}

TEST(BoardScenario, ASuggestedSwapStandsAndItsCascadeSettlesWithoutARun) {
    for (std::uint64_t seed : {3, 11, 29}) {
        PlayFixture f("1-01", 1, seed);
        f.startAndSettle();
        Supporter finder;
        finder.SetVirtualJewel();
        const auto move = finder.search();
        ASSERT_NE(move[0].x, -1) << seed;
        const int ax = board::gx(move[0]), ay = board::gy(move[0]), bx = board::gx(move[1]),
                  by = board::gy(move[1]);
        EXPECT_EQ(Touch::judge(f.at(ax, ay), f.at(bx, by)), Touch::Verdict::Stands) << seed;
        const auto score = MapLoader::score;
        swap(f, ax, ay, bx, by);
        settle(f);
        EXPECT_GT(MapLoader::score, score) << seed;
        EXPECT_EQ(pieceCount(), 63) << seed;
        EXPECT_FALSE(anyRun()) << seed;
    }
}

}  // namespace
