// The autoplayer's greedy choice of a swap, made on the board as a value like a casual player's glance.
#pragma once

#include <optional>
#include <vector>

#include "rules/board.hpp"

namespace autoplay {

struct BoardView {
    rules::Board board;
    rules::Grid<int> layers{};           // the layers each cell has left: the codes keep the map's count
    std::optional<rules::GridPos> star;  // the star piece, once the star phase has begun
};

struct Choice {
    rules::GridPos first, second;  // pressed in this order
    double worth = 0;
};

// Every neighbour swap the game would let stand or sweep, and its worth: in the clearing phase the layers
// it takes and the overlays it breaks, then the size of its runs and the specials it makes or fires; in
// the star phase how far it brings the star down. Ordered by x, then y, right neighbour before upper.
std::vector<Choice> rankSwaps(const BoardView& view);
// The worthiest of the ranked swaps, the first of equals; none when there is none.
std::optional<Choice> worthiest(const std::vector<Choice>& ranked);
// The worthiest swap the board offers.
std::optional<Choice> chooseSwap(const BoardView& view);

}  // namespace autoplay
