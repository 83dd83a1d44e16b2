// Board-wide types: the 7 x 9 grids, grid positions, and the digit rules of layout codes.
#pragma once

#include <array>
#include <vector>

#include "engine/math.hpp"

namespace board {

inline constexpr int kColumns = 7;
inline constexpr int kRows = 9;

// Indexed [x][y]: column x from the left, row y from the bottom.
template <class T>
using Grid = std::array<std::array<T, kRows>, kColumns>;

// A grid position holds whole numbers; (-1, -1) is no position.
using GridPos = engine::Vec2;
inline constexpr GridPos kNoPos{-1, -1};
using PosList = std::vector<GridPos>;

inline bool inBoard(int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; }
inline int gx(GridPos p) { return static_cast<int>(p.x); }
inline int gy(GridPos p) { return static_cast<int>(p.y); }
inline bool samePos(GridPos a, GridPos b) { return gx(a) == gx(b) && gy(a) == gy(b); }

// Layout codes: holes at 0 and below, layers in the units (1..9) or tens digit (10 and up), and an overlay
// from 11 up whose kind is the units digit (4 lock, anything else ice).
inline int layersOf(int code) { return code >= 10 ? code / 10 : code; }
inline bool hasOverlay(int code) { return code >= 11; }
inline bool isLockCode(int code) { return code > 0 && code % 10 == 4; }

}  // namespace board
