// The players the levels are tuned for: their mistakes come at the stated rates, and a seed replays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "play/player_model.hpp"

namespace {

using autoplay::Choice;
using autoplay::PlayerModel;

// Nine swaps of falling worth, in board order rather than worth order, as rankSwaps gives them.
std::vector<Choice> nineSwaps() {
    std::vector<Choice> ranked;
    // The best swap, 30, stands second and the best three, 30, 26 and 22, are scattered, so a
    // player that simply took the first entries would miss the expected shares.
    for (const double worth : {14.0, 30.0, 6.0, 22.0, 3.0, 18.0, 9.0, 26.0, 12.0})
        ranked.push_back({rules::pos(0, 0), rules::pos(1, 0), worth});
    return ranked;
}

// Draws many choices per player and compares how often the best swap and the best three turn up
// with what the player's shares predict.
TEST(PlayerModel, EachPlayerPlaysTheBestSwapAndTheBetterThirdAtItsStatedRates) {
    const std::vector<Choice> ranked = nineSwaps();
    for (const PlayerModel& player : autoplay::playerModels()) {
        SCOPED_TRACE(std::string(player.name));
        // The fixed seed gives the same draws on each run, so the result does not vary from run to
        // run.
        engine::Random stream(7);
        // With 40000 draws the standard error of a share is at most 0.0025, so the tolerance of
        // 0.01 below is four of them.
        constexpr int kDraws = 40000;
        int best = 0, better = 0;
        for (int i = 0; i < kDraws; ++i) {
            const double worth = autoplay::chooseAs(player, ranked, stream)->worth;
            best += worth == 30.0;
            better += worth >= 22.0;  // the best three of nine
        }
        // The better third holds three swaps; a plain pick is any of the nine.
        const double otherShare = 1 - player.bestShare - player.plainShare;
        // The best swap can come from all three ways of picking. With shares of 0.5 best and 0.3
        // plain, say, 0.2 is left for the better third, and the sum is 0.5 + 0.2/3 + 0.3/9 = 0.6.
        EXPECT_NEAR(double(best) / kDraws, player.bestShare + otherShare / 3 + player.plainShare / 9, 0.01);
        // With the same shares this is 0.5 + 0.2 + 0.3 * 3/9 = 0.8.
        EXPECT_NEAR(double(better) / kDraws, player.bestShare + otherShare + player.plainShare * 3 / 9, 0.01);
    }
}

TEST(PlayerModel, ThinkTimesCentreOnTheMedianWithinTheirBounds) {
    for (const PlayerModel& player : autoplay::playerModels()) {
        SCOPED_TRACE(std::string(player.name));
        engine::Random stream(11);
        std::vector<float> times;
        // An odd number of samples has one middle value, at index 10000 once ordered.
        for (int i = 0; i < 20001; ++i) times.push_back(autoplay::thinkTime(player, stream));
        // Puts the median at its index without a full sort. The rest stays in no particular order,
        // which the minimum and maximum below do not mind.
        std::nth_element(times.begin(), times.begin() + 10000, times.end());
        EXPECT_NEAR(times[10000], player.thinkMedian, 0.05 * player.thinkMedian);
        EXPECT_GE(*std::min_element(times.begin(), times.end()), player.thinkLeast);
        EXPECT_LE(*std::max_element(times.begin(), times.end()), player.thinkMost);
    }
}

TEST(PlayerModel, ASeedReplaysThePlayerAndTheExpertDrawsNothing) {
    const std::vector<Choice> ranked = nineSwaps();
    const PlayerModel casual = *autoplay::playerNamed("casual");
    // Think times and choices are drawn in turn from one stream, so the comparison covers both and
    // the order in which they use it.
    auto play = [&](std::uint64_t seed) {
        engine::Random stream(seed);
        std::vector<double> seen;
        for (int i = 0; i < 50; ++i) {
            seen.push_back(autoplay::thinkTime(casual, stream));
            seen.push_back(autoplay::chooseAs(casual, ranked, stream)->worth);
        }
        return seen;
    };
    EXPECT_EQ(play(3), play(3));
    EXPECT_NE(play(3), play(4));

    // Two streams with one seed stay equal only while neither is drawn from. If the expert took a
    // number from the first, the next values compared below would differ.
    engine::Random used(5), fresh(5);
    EXPECT_EQ(autoplay::chooseAs(autoplay::expertPlayer(), ranked, used)->worth, 30.0);
    EXPECT_EQ(autoplay::thinkTime(autoplay::expertPlayer(), used), 1.0f);
    EXPECT_EQ(used.value(), fresh.value()) << "the expert plays as the autoplayer always has";
    EXPECT_FALSE(autoplay::chooseAs(casual, {}, used));
    EXPECT_FALSE(autoplay::playerNamed("lazy"));
}

}  // namespace
