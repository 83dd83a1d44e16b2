// What a cleared piece is worth: points grow with the combo, and every 21st and 30th clear call a bonus.
#pragma once

#include <cstdint>

namespace rules {

// The running counts the score rule advances: the combo and the clears since each bonus.
struct ClearCounters {
    int Combo = 0;
    int bonusLighting = 0;  // towards the lightning strike at 21
    int SetCount = 0;       // towards the line lightning at 30
};

struct ClearScore {
    int step = 0;                    // min(combo / 3, 12): picks the number shown and the points
    std::int64_t points = 0;         // added to the score; none once the level is won or lost
    std::int64_t classicPoints = 0;  // added to the classic bar
    bool strike = false;             // a lightning strike on a random cell
    bool lineBonus = false;          // a random piece gains a row or column lightning
    ClearCounters after;
};

ClearScore scoreClear(const ClearCounters& before, bool levelOver, bool classic);

// A won level earns 500 points for every whole second left on its clock.
std::int64_t timeBonus(float secondsLeft);
// The stars of a won level's final score: one up to 60000, two up to 80000, three above.
int starsFor(std::int64_t finalScore);

}  // namespace rules
