// Big gains roll faster, so a long cascade's label keeps up with its points.
#include "play/ScoreRoll.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kSmallGainSeconds = 0.45;  // up to 100 points
constexpr double kBigGainSeconds = 0.3;     // 1000 points and more

double rollSeconds(std::int64_t gain) {
    const double decades = std::log10(static_cast<double>(std::max<std::int64_t>(std::llabs(gain), 1)));
    const double k = std::clamp(decades - 2, 0.0, 1.0);
    return kSmallGainSeconds + (kBigGainSeconds - kSmallGainSeconds) * k;
}

}  // namespace

void ScoreRoll::jumpTo(std::int64_t score) {
    from_ = to_ = score;
    length_ = 0;
}

void ScoreRoll::rollTo(std::int64_t score, double now) {
    from_ = shownAt(now);
    to_ = score;
    start_ = now;
    length_ = rollSeconds(to_ - from_);
}

std::int64_t ScoreRoll::shownAt(double now) const {
    const double t = length_ > 0 ? (now - start_) / length_ : 1;
    if (t >= 1) return to_;
    const double eased = 1 - (1 - t) * (1 - t);
    return from_ + static_cast<std::int64_t>(std::floor(static_cast<double>(to_ - from_) * eased));
}
