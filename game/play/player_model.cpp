// The three players the levels are tuned for; their numbers are in docs/levels.md.
#include "play/player_model.hpp"

#include <algorithm>
#include <cmath>

namespace autoplay {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A standard normal number from two uniform ones (Box and Muller).
double normal(engine::Random& stream) {
    const double u = 1.0 - static_cast<double>(stream.value());  // in (0, 1], so the log is finite
    const double v = static_cast<double>(stream.value());
    return std::sqrt(-2.0 * std::log(u)) * std::cos(kTwoPi * v);
}

}  // namespace

const std::vector<PlayerModel>& playerModels() {
    // The expert has to stay last, because expertPlayer takes the back of this list. The two
    // shares split one roll: casual plays the best swap for 0.40, any swap for the next 0.20 and
    // one of the better third for the remaining 0.40.
    static const std::vector<PlayerModel> models = {
        {"casual", 3.0f, 0.35f, 1.5f, 7.0f, 0.40, 0.20},
        {"regular", 2.0f, 0.30f, 1.0f, 4.5f, 0.65, 0.10},
        {"expert", 1.0f, 0.0f, 1.0f, 1.0f, 1.0, 0.0},
    };
    return models;
}

std::optional<PlayerModel> playerNamed(std::string_view name) {
    for (const PlayerModel& m : playerModels())
        if (m.name == name) return m;
    return std::nullopt;
}

const PlayerModel& expertPlayer() { return playerModels().back(); }

PlayerModel thinkingFor(PlayerModel player, float seconds) {
    // With the spread at 0 thinkTime returns the median without a draw; the bounds move along so
    // that the three times agree.
    player.thinkMedian = player.thinkLeast = player.thinkMost = seconds;
    player.thinkSpread = 0;
    return player;
}

float thinkTime(const PlayerModel& player, engine::Random& stream) {
    if (player.thinkSpread <= 0) return player.thinkMedian;
    // One standard deviation up multiplies the median by exp(spread): casual goes from 3.0 to
    // about 4.26 seconds, and one down to about 2.11.
    const double t = player.thinkMedian * std::exp(player.thinkSpread * normal(stream));
    return static_cast<float>(std::clamp(t, double(player.thinkLeast), double(player.thinkMost)));
}

std::optional<Choice> chooseAs(const PlayerModel& player, const std::vector<Choice>& ranked,
                               engine::Random& stream) {
    // This comes before the roll, so a player who always sees the best swap leaves the stream
    // untouched. An empty list comes back as no choice.
    if (ranked.empty() || player.bestShare >= 1) return worthiest(ranked);
    const double roll = stream.value();
    if (roll < player.bestShare) return worthiest(ranked);
    const int n = static_cast<int>(ranked.size());
    if (roll < player.bestShare + player.plainShare) return ranked[std::size_t(stream.range(0, n))];
    std::vector<Choice> better = ranked;
    std::stable_sort(better.begin(), better.end(),
                     [](const Choice& l, const Choice& r) { return l.worth > r.worth; });
    // A third rounded up leaves at least one candidate: 1 swap gives 1, 4 give 2, 7 give 3.
    return better[std::size_t(stream.range(0, (n + 2) / 3))];
}

}  // namespace autoplay
