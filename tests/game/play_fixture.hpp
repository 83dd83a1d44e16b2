// A headless play scene for scenario tests; every test gets a world, and so a session, of its own.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "board/CellScript.hpp"
#include "board/Jewel.hpp"
#include "board/JewelSpawn.hpp"
#include "common/file_resource_loader.hpp"
#include "common/table_localization.hpp"
#include "headless/headless.hpp"
#include "rules/board.hpp"
#include "state/PlaySession.hpp"
#include "state/ProcessWide.hpp"

namespace testing_support {

// A board given as 9 rows of 7 tokens, top row first: a piece type, or '.' for no piece.
using BoardRows = std::initializer_list<const char*>;
// Piece types by cell, rules::kNoPiece for none.
using PieceTypes = rules::Grid<int>;

// Colour (x + 2y) mod 6: no two neighbours in a line share a colour and no swap makes a run, so only
// the cells a test changes can clear.
PieceTypes calmBoard();
PieceTypes piecesOf(BoardRows rows);

class PlayFixture {
public:
    // mapName names a map under Resources/Maps; mode 1 map, 0 classic.
    explicit PlayFixture(const std::string& mapName = "1-01", int mode = 1, std::uint64_t seed = 7);

    headless::Headless& h() { return *h_; }
    engine::World& world() { return h_->world(); }
    PlaySession& session() { return playSession(world()); }
    ProcessWide& processWide() { return ::processWide(world()); }
    void seconds(double s) { h_->runSeconds(s); }
    void frames(int n) { h_->run(n); }

    // Runs the start-up until the board is filled and every piece rests.
    void startAndSettle();
    // Replaces the pieces with the given ones, resting in their cells, and lets nothing fall in.
    void placeBoard(BoardRows rows);
    void placePieces(const PieceTypes& types);
    Jewel* at(int x, int y) { return session().JewelSpawn.at(x, y); }
    Cell* cellAt(int x, int y) { return CellScript::cellAt(session(), x, y); }
    // Every cell bare but the one at x, y, which keeps one layer: the next clear there starts the star.
    void bareAllBut(int x, int y);
    int& code(int x, int y) { return session().board.codes[std::size_t(x)][std::size_t(y)]; }
    rules::Board board();
    int pieceCount();
    // The piece types as 9 text rows, top row first, '.' for none.
    std::string boardText();
    // Presses on the piece of one cell, then on another, as taps.
    void tap(int x, int y);
    bool quiet();
    // The swap the hint would show now, or (-1, -1) twice when there is none.
    std::array<rules::GridPos, 2> hintPair();
    // Taps the hinted swap as an attentive player would, when the board rests and has one.
    void playHint();

private:
    // The English texts, so that what the scene tells reads as a player reads it.
    FileResourceLoader resources_;
    headless::RecordingLog textLog_;
    TableLocalization texts_;
    std::unique_ptr<headless::Headless> h_;
};

}  // namespace testing_support
