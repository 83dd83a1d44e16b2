// The combo raises the points in steps of three clears, up to thirteen times the base.
#include "rules/score.hpp"

#include <algorithm>

namespace rules {

// Reads the counters as they stood before this clear and hands back the advanced ones in after,
// leaving its input unchanged. The combo counts from zero, so combos 0 to 2 pay 10 points and
// combo 3 pays 20.
ClearScore scoreClear(const ClearCounters& before, bool levelOver, bool classic) {
    constexpr int kMaxStep = 12, kStrikeEvery = 21, kLineEvery = 30;
    ClearScore r;
    r.step = std::min(before.Combo / 3, kMaxStep);
    r.points = levelOver ? 0 : 10 * (r.step + 1);
    r.classicPoints = classic ? 5 * (r.step + 1) : 0;
    r.after = {before.Combo + 1, before.bonusLighting + 1, before.SetCount + 1};
    if (r.after.bonusLighting == kStrikeEvery) {
        r.strike = true;
        r.after.bonusLighting = 0;
    }
    if (r.after.SetCount == kLineEvery) {
        r.lineBonus = true;
        r.after.SetCount = 0;
    }
    return r;
}

// The cast drops the fraction before multiplying, so 12.9 seconds left give 6000, not 6450.
std::int64_t timeBonus(float secondsLeft) {
    constexpr std::int64_t kPerSecond = 500;
    return secondsLeft > 0 ? kPerSecond * static_cast<std::int64_t>(secondsLeft) : 0;
}

int starsFor(std::int64_t finalScore) {
    if (finalScore <= 60000) return 1;
    return finalScore <= 80000 ? 2 : 3;
}

}  // namespace rules
