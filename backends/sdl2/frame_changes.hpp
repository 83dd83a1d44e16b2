// What a new frame changes against the one on screen: the items not in both, and the screen regions they
// cover.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/platform.hpp"

namespace sdl2 {

// Pairs the items of two frames in order and reports the rest: kept(i, j) for an item in both,
// gone(i) for one only before, came(j) for one only after. The pairs keep their order in both frames,
// so a pixel that no gone or came item covers shows the same items, stacked the same way.
template <class Kept, class Gone, class Came>
void matchItems(const std::vector<platform::DrawItem>& before, const std::vector<platform::DrawItem>& after,
                Kept kept, Gone gone, Came came) {
    // How far ahead an insertion or a removal is looked for; the rest counts as changed, which is only
    // slower.
    constexpr std::size_t kLookAhead = 8;
    const std::size_t n = before.size(), m = after.size();
    auto findIn = [](const std::vector<platform::DrawItem>& items, std::size_t from,
                     const platform::DrawItem& item) {
        const std::size_t end = std::min(items.size(), from + kLookAhead);
        for (std::size_t k = from; k < end; ++k)
            if (items[k] == item) return k;
        return items.size();
    };
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && before[i] == after[j]) {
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
        for (std::size_t k = 0; k < rects_.size();) {
            if (SDL_HasIntersection(&rects_[k], &r)) {
                SDL_UnionRect(&rects_[k], &r, &r);
                rects_[k] = rects_.back();
                rects_.pop_back();
                k = 0;
            } else {
                ++k;
            }
        }
        rects_.push_back(r);
        // Past a few regions one box around them all costs less than drawing the items over for each.
        if (rects_.size() > most_) {
            for (std::size_t k = 1; k < rects_.size(); ++k) SDL_UnionRect(&rects_[0], &rects_[k], &rects_[0]);
            rects_.resize(1);
        }
    }
    const std::vector<SDL_Rect>& rects() const { return rects_; }

private:
    std::size_t most_;
    SDL_Rect area_{0, 0, 0, 0};
    std::vector<SDL_Rect> rects_;
};

}  // namespace sdl2
