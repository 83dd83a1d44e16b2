// The HUD's score counts up to each new total over a short time instead of jumping to it.
#pragma once

#include <cstdint>

class ScoreRoll {
public:
    // Shows the score at once, as when a level opens on a classic run's total.
    void jumpTo(std::int64_t score);
    // Counts from what is shown now to the score, starting at game time `now`.
    void rollTo(std::int64_t score, double now);
    std::int64_t shownAt(double now) const;

private:
    std::int64_t from_ = 0;
    std::int64_t to_ = 0;
    double start_ = 0;
    double length_ = 0;
};
