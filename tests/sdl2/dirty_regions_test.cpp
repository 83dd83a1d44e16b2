// The regions drawn again: overlapping ones joined, and past the most allowed, the two that waste the fewest
// pixels joined rather than all of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sdl2/frame_changes.hpp"

namespace sdl2 {
namespace {

struct RegionCase {
    const char* name;
    std::size_t most;
    std::vector<SDL_Rect> added;
    std::vector<SDL_Rect> regions;  // in any order
};

class Regions : public ::testing::TestWithParam<RegionCase> {};

bool before(const SDL_Rect& a, const SDL_Rect& b) {
    return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h);
}

TEST_P(Regions, CoverWhatChanged) {
    const RegionCase& c = GetParam();
    DirtyRegions dirty(c.most);
    dirty.reset({0, 0, 100, 100});
    for (const SDL_Rect& r : c.added) dirty.add(r);
    std::vector<SDL_Rect> got = dirty.rects(), want = c.regions;
    std::sort(got.begin(), got.end(), before);
    std::sort(want.begin(), want.end(), before);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_TRUE(SDL_RectEquals(&got[k], &want[k])) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Regions,
    ::testing::Values(RegionCase{"ClippedToTheArea",
                                 4,
                                 {{90, 90, 20, 20}, {-5, 0, 10, 10}, {200, 0, 5, 5}},
                                 {{90, 90, 10, 10}, {0, 0, 5, 10}}},
                      RegionCase{"OverlappingJoined",
                                 4,
                                 {{0, 0, 10, 10}, {20, 0, 10, 10}, {5, 5, 20, 2}},
                                 {{0, 0, 30, 10}}},
                      // The third overlaps only the box of the first two, which joins it as well.
                      RegionCase{"JoinedBoxesJoinAgain",
                                 1,
                                 {{0, 0, 10, 10}, {50, 50, 10, 10}, {20, 20, 5, 5}, {90, 0, 5, 5}},
                                 {{0, 0, 95, 60}}},
                      // Three far apart, two of them close: those two are joined, the far one stays apart.
                      RegionCase{"FewestWastedPixelsJoined",
                                 2,
                                 {{0, 0, 10, 10}, {12, 0, 10, 10}, {80, 80, 10, 10}},
                                 {{0, 0, 22, 10}, {80, 80, 10, 10}}},
                      // A join that reaches a third region takes it in, so no pixel is drawn twice.
                      RegionCase{"JoinTakesInWhatItCovers",
                                 2,
                                 {{0, 0, 10, 10}, {40, 0, 10, 10}, {20, 2, 5, 5}, {90, 90, 5, 5}},
                                 {{0, 0, 50, 10}, {90, 90, 5, 5}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdl2
