// A headless play scene for scenario tests, with the game's class-wide state reset between tests.
#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "board/CellScript.hpp"
#include "board/Jewel.hpp"
#include "board/JewelSpawn.hpp"
#include "headless/headless.hpp"
#include "progress/Player.hpp"

namespace testing_support {

// Puts every class-wide field of the game back to its start-of-process value.
void resetClassWideState();

// A board given as 9 rows of 7 tokens, top row first: a piece type, or '.' for no piece.
using BoardRows = std::initializer_list<const char*>;

class PlayFixture {
public:
    // mapName names a map under Resources/Maps; mode 1 map, 0 classic.
    explicit PlayFixture(const std::string& mapName = "1-01", int mode = 1, std::uint64_t seed = 7);
    ~PlayFixture();

    headless::Headless& h() { return *h_; }
    engine::World& world() { return h_->world(); }
    void seconds(double s) { h_->runSeconds(s); }
    void frames(int n) { h_->run(n); }

    // Runs the start-up until the board is filled and every piece rests.
    void startAndSettle();
    // Replaces the pieces with the given board (resting in their cells) and lets nothing fall in.
    void placeBoard(BoardRows rows);
    Jewel* at(int x, int y) const { return JewelSpawn::at(x, y); }
    // The piece types as 9 text rows, top row first, '.' for none.
    std::string boardText() const;
    // Presses on the piece of one cell, then on another, as taps.
    void tap(int x, int y);
    bool quiet() const;
    // The swap the hint would show now, or (-1, -1) twice when there is none.
    std::array<board::GridPos, 2> hintPair() const;

private:
    std::unique_ptr<headless::Headless> h_;
};

}  // namespace testing_support
