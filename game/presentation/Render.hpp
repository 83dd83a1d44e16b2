// The "state" numbers of the animator on a piece's visual child "Render".
#pragma once

// The "state" numbers of a piece's animator.
namespace render_state {
inline constexpr int kBumpUp = 10;  // a refused swap nudges the piece towards its neighbour and back
inline constexpr int kBumpDown = 11;
inline constexpr int kBumpLeft = 12;
inline constexpr int kBumpRight = 13;
inline constexpr int kIdle = 100;
inline constexpr int kHint = 101;
inline constexpr int kLanded = 103;
// A piece's own type (a colour or the colour bomb) plays its clear.
inline bool isClear(int state) { return state <= 9; }
}  // namespace render_state
