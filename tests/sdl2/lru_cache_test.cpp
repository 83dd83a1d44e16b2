// The texture and raster caches' bounds: the entries used longest ago go first, counted in entries and bytes,
// but none used in the current round.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "sdl2/lru_cache.hpp"

namespace sdl2 {
namespace {

struct Insert {
    std::string key;
    std::size_t bytes;
};

struct BoundCase {
    const char* name;
    std::size_t capacity, budget;
    std::vector<Insert> inserts;
    std::string touched;  // found between the second last and the last insert; empty for none
    std::vector<std::string> kept;
    std::size_t bytes;
};

class Bounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(Bounds, ForgetTheLeastRecentlyUsed) {
    const BoundCase& c = GetParam();
    LruCache<std::string, int> cache(c.capacity, c.budget);
    for (std::size_t i = 0; i < c.inserts.size(); ++i) {
        cache.startRound();
        if (i + 1 == c.inserts.size() && !c.touched.empty()) cache.find(c.touched);
        cache.insert(c.inserts[i].key, static_cast<int>(i), c.inserts[i].bytes);
    }
    std::vector<std::string> kept;
    for (const Insert& insert : c.inserts)
        if (cache.find(insert.key) && (kept.empty() || kept.back() != insert.key)) kept.push_back(insert.key);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(cache.bytes(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Bounds,
    ::testing::Values(
        BoundCase{"ByCount", 2, 1000, {{"a", 1}, {"b", 1}, {"c", 1}}, "", {"b", "c"}, 2},
        BoundCase{"ByBytes", 9, 10, {{"a", 4}, {"b", 4}, {"c", 4}}, "", {"b", "c"}, 8},
        BoundCase{"AFindKeepsAnEntry", 9, 10, {{"a", 4}, {"b", 4}, {"c", 4}}, "a", {"a", "c"}, 8},
        BoundCase{"TheNewestStaysAloneOverBudget", 9, 10, {{"a", 4}, {"big", 30}}, "", {"big"}, 30},
        BoundCase{"AReplacedEntryCountsOnce", 9, 10, {{"a", 4}, {"a", 6}}, "", {"a"}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cache, EntriesOfTheCurrentRoundStayAndTheNextRoundKeepsWhatItFindsBeforeTrimming) {
    LruCache<std::string, int> cache(9, 10);
    cache.insert("a", 1, 8);
    cache.insert("b", 2, 8);
    cache.insert("c", 3, 8);
    EXPECT_NE(cache.find(std::string("a")), nullptr);
    EXPECT_EQ(cache.bytes(), 24u);
    // b, used longest ago, is what the next round shows first: it stays, the others go.
    cache.startRound();
    EXPECT_NE(cache.find(std::string("b")), nullptr);
    cache.trim();
    EXPECT_EQ(cache.find(std::string("a")), nullptr);
    EXPECT_EQ(cache.find(std::string("c")), nullptr);
    EXPECT_NE(cache.find(std::string("b")), nullptr);
    EXPECT_EQ(cache.bytes(), 8u);
}

TEST(Cache, ErasingGivesBackItsBytesAndASmallerBudgetForgetsAtOnce) {
    LruCache<std::string, int> cache(9, 100);
    cache.insert("a", 1, 40);
    cache.insert("b", 2, 50);
    cache.insert("c", 3, 10);
    cache.startRound();
    cache.erase(std::string("a"));
    cache.erase(std::string("absent"));
    EXPECT_EQ(cache.find(std::string("a")), nullptr);
    EXPECT_EQ(cache.bytes(), 60u);
    cache.setBudget(30);
    EXPECT_EQ(cache.find(std::string("b")), nullptr);
    EXPECT_EQ(cache.bytes(), 10u);
}

// A picture passing through a size is drawn from one of its textures a little larger: the first in key order
// within the range that the test takes.
TEST(Cache, FindsTheFirstEntryBetweenTwoKeysThatATestTakes) {
    using Key = std::tuple<std::string, int, int>;
    LruCache<Key, int> cache(9);
    for (const Key& key : {Key{"a", 1, 1}, Key{"a", 3, 6}, Key{"a", 4, 2}, Key{"a", 5, 3}, Key{"b", 3, 3}})
        cache.insert(key, std::get<1>(key) * 10 + std::get<2>(key));
    const Key low{"a", 2, 2}, high{"a", 5, 5};
    const auto found = [&](auto accept) {
        const int* value = cache.findBetween(low, high, accept);
        return value ? *value : -1;
    };
    EXPECT_EQ(found([](const Key& key) { return std::get<2>(key) <= 5; }), 42);
    EXPECT_EQ(found([](const Key& key) { return std::get<2>(key) >= 3; }), 36);
    EXPECT_EQ(found([](const Key& key) { return std::get<0>(key) == "b"; }), -1);
    cache.startRound();
    cache.findBetween(low, high, [](const Key& key) { return std::get<2>(key) == 3; });
    cache.setBudget(0);
    EXPECT_NE(cache.find(Key{"a", 5, 3}), nullptr) << "what it found is in use this round";
}

}  // namespace
}  // namespace sdl2
