// What a new frame changes against the one on screen: the items not in both, and the screen regions they
// cover.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/platform.hpp"

namespace sdl2 {

// Pairs the items of two frames in order and reports the rest: kept(i, j) for an item in both (same(a, b):
// drawn with the same pixels), gone(i) for one only before, came(j) for one only after. The pairs keep their
// order in both frames, so a pixel that no gone or came item covers shows the same items, stacked the same
// way.
template <class Same, class Kept, class Gone, class Came>
void matchItems(const std::vector<platform::DrawItem>& before, const std::vector<platform::DrawItem>& after,
                Same same, Kept kept, Gone gone, Came came) {
    // How far ahead an insertion or a removal is looked for; the rest counts as changed, which is only
    // slower.
    constexpr std::size_t kLookAhead = 8;
    const std::size_t n = before.size(), m = after.size();
    auto findIn = [&](const std::vector<platform::DrawItem>& items, std::size_t from,
                      const platform::DrawItem& item) {
        const std::size_t end = std::min(items.size(), from + kLookAhead);
        for (std::size_t k = from; k < end; ++k)
            if (same(items[k], item)) return k;
        return items.size();
    };
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && same(before[i], after[j])) {
            kept(i++, j++);
            continue;
        }
        if (j < m && i < n) {
            if (const std::size_t k = findIn(before, i + 1, after[j]); k < n) {
                while (i < k) gone(i++);
                continue;
            }
            if (const std::size_t k = findIn(after, j + 1, before[i]); k < m) {
                while (j < k) came(j++);
                continue;
            }
        }
        if (i < n) gone(i++);
        if (j < m) came(j++);
    }
}

// The regions to draw again, clipped to an area; overlapping ones are joined so no pixel is drawn twice.
class DirtyRegions {
public:
    explicit DirtyRegions(std::size_t most = 12) : most_(most) { rects_.reserve(most + 1); }
    void reset(const SDL_Rect& area) {
        area_ = area;
        rects_.clear();
    }
    void add(const SDL_Rect& rect) {
        SDL_Rect r;
        if (!SDL_IntersectRect(&rect, &area_, &r)) return;
        join(r);
        // Past a few regions, going through the items for each costs more than a few pixels drawn over; the
        // two whose box wastes the fewest pixels are joined, as one box around them all would draw most of
        // the screen when a cascade scatters pieces over the board.
        while (rects_.size() > most_) {
            std::size_t a = 0, b = 1;
            long long leastWaste = -1;
            for (std::size_t i = 0; i < rects_.size(); ++i) {
                for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                    const long long waste =
                        areaOf(boxOf(rects_[i], rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
                    if (leastWaste < 0 || waste < leastWaste) {
                        leastWaste = waste;
                        a = i;
                        b = j;
                    }
                }
            }
            const SDL_Rect box = boxOf(rects_[a], rects_[b]);
            rects_[b] = rects_.back();
            rects_.pop_back();
            rects_[a] = rects_.back();
            rects_.pop_back();
            join(box);
        }
    }
    const std::vector<SDL_Rect>& rects() const { return rects_; }

private:
    static long long areaOf(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }
    static SDL_Rect boxOf(const SDL_Rect& a, const SDL_Rect& b) {
        SDL_Rect box;
        SDL_UnionRect(&a, &b, &box);
        return box;
    }
    // Adds a region, joined with every one it overlaps, and those with every one they then overlap.
    void join(SDL_Rect r) {
        for (std::size_t k = 0; k < rects_.size();) {
            if (SDL_HasIntersection(&rects_[k], &r)) {
                r = boxOf(rects_[k], r);
                rects_[k] = rects_.back();
                rects_.pop_back();
                k = 0;
            } else {
                ++k;
            }
        }
        rects_.push_back(r);
    }

    std::size_t most_;
    SDL_Rect area_{0, 0, 0, 0};
    std::vector<SDL_Rect> rects_;
};

}  // namespace sdl2
