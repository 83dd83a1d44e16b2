// The board as a value: grid positions, the meaning of every layout code and piece code, and the board
// itself (a layout code and a piece per cell), which every rule reads without a scene.
#pragma once

#include <array>
#include <vector>

#include "engine/math.hpp"

namespace rules {

inline constexpr int kColumns = 7;
inline constexpr int kRows = 9;

// Indexed [x][y]: column x from the left, row y from the bottom.
template <class T>
using Grid = std::array<std::array<T, kRows>, kColumns>;

// A cell of the board: column x, row y; (-1, -1) is no position.
struct GridPos {
    int x = -1;
    int y = -1;
    friend bool operator==(GridPos, GridPos) = default;
};
inline constexpr GridPos kNoPos{-1, -1};
using PosList = std::vector<GridPos>;

inline bool inBoard(int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; }
inline GridPos pos(int x, int y) { return {x, y}; }

// Layout codes: layers in the units (1..9) or the tens digit (10 and up), and from 11 up an overlay whose
// kind is the units digit (4 a lock, anything else ice).
inline bool isHole(int code) { return code <= 0; }  // no cell in map mode; pieces fall through it
inline int layersOf(int code) { return code >= 10 ? code / 10 : code; }
// The cell keeps its piece out of runs and out of row, column and bomb clears.
inline bool holdsPiece(int code) { return code >= 10; }
// Ice or a lock, broken by a clear beside it, a strike or a sweep instead of the piece going.
inline bool hasOverlay(int code) { return code >= 11; }
// The piece cannot fall out of the cell, and nothing falls through it.
inline bool isLocked(int code) { return code > 0 && code % 10 == 4; }
// A broken overlay leaves the cell's layers.
inline int withoutOverlay(int code) { return code / 10; }
// A cleared piece takes one layer; a bare cell stays bare.
inline int withoutLayer(int layers) { return layers > 0 ? layers - 1 : 0; }

// Piece types: colours 0..5 (map mode) or 0..6 (classic), and two specials that are also power-ups.
inline constexpr int kNoPiece = -1;
inline constexpr int kColourBomb = 9;
inline constexpr int kStar = 99;
inline int colourCount(bool classic) { return classic ? 7 : 6; }

// Power-ups a piece fires when it clears (and kColourBomb, kStar).
inline constexpr int kNoPower = 0;
inline constexpr int kBomb = 1;
inline constexpr int kRowLightning = 2;
inline constexpr int kColumnLightning = 3;
inline constexpr int kClock = 4;

struct Piece {
    int type = kNoPiece;
    bool moving = false;    // travelling or falling
    bool leaving = false;   // its clear has begun
    bool crossing = false;  // its last match check found a row and a column run through it
    int power = kNoPower;   // the power-up it fires as it clears
    bool exists() const { return type != kNoPiece; }
    bool rests() const { return exists() && !moving && !leaving; }
};

struct Board {
    Grid<int> codes{};
    Grid<Piece> pieces{};

    // Off the board a cell reads as a hole without a piece.
    int code(int x, int y) const { return inBoard(x, y) ? codes[std::size_t(x)][std::size_t(y)] : 0; }
    const Piece& piece(int x, int y) const {
        static constexpr Piece kNone{};
        return inBoard(x, y) ? pieces[std::size_t(x)][std::size_t(y)] : kNone;
    }
    Piece& at(int x, int y) { return pieces[std::size_t(x)][std::size_t(y)]; }
};

}  // namespace rules
