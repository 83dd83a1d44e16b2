// The leading still pictures of a scene folded into its backdrop's texture.
#include <algorithm>

#include "scratch_copy.hpp"
#include "sdl_renderer.hpp"

namespace sdl2 {
namespace {

// Half a second of frames, so that a board sliding in or a scene fading is not folded at every step.
constexpr int kStillFramesToFold = 30;
constexpr int kMostFramesWaited = 6;
// Plates smaller than this are cheap to draw, and small pictures are the ones that change: cells, pieces.
constexpr int kScreenPartOfAPlate = 16;

bool sameLead(const platform::Frame& frame, const platform::Frame& shown, std::size_t count) {
    return frame.items.size() >= count && shown.items.size() >= count &&
           std::equal(frame.items.begin(), frame.items.begin() + static_cast<std::ptrdiff_t>(count),
                      shown.items.begin());
}

}  // namespace

std::size_t SdlRenderer::foldableLead(const platform::Frame& frame) {
    const long long plate = static_cast<long long>(box_.area.w) * box_.area.h / kScreenPartOfAPlate;
    // What is folded already is the frame's own, as followLead found.
    std::size_t count = folded_;
    for (; count < frame.items.size(); ++count) {
        const platform::DrawItem& item = frame.items[count];
        // A plate within a clip that does not cut it, as a board's within the design screen, folds as well.
        if (item.kind != platform::DrawItem::Kind::Sprite || clipCuts(item) || item.rotation != 0 ||
            !(item.color == platform::Color{}))
            break;
        const KeyView key = keyOf(item);
        if (count == 0 ? !hides(item, box_.area)
                       : static_cast<long long>(std::get<1>(key)) * std::get<2>(key) < plate)
            break;
        // Not while it is drawn from a stand-in of another size.
        if (!svgs_.find(key)) break;
    }
    return count;
}

void SdlRenderer::followLead(const platform::Frame& frame, bool moved) {
    if (folded_ > 0 && (moved || !sameLead(frame, shown_, folded_))) unfold(frame, !moved);
    // A plate that comes or settles later joins the fold once it too has stayed.
    const std::size_t lead = foldableLead(frame);
    const bool still = lead >= std::max<std::size_t>(folded_ + 1, 2) && !moved && lead == stillLead_ &&
                       sameLead(frame, shown_, lead);
    stillLead_ = lead;
    stillFrames_ = still ? stillFrames_ + 1 : 0;
    foldAfterDrawing_ = stillFrames_ >= kStillFramesToFold ? lead : 0;
}

void SdlRenderer::fold() {
    const std::size_t count = std::exchange(foldAfterDrawing_, 0);
    stillFrames_ = 0;
    const std::vector<platform::DrawItem>& items = shown_.items;
    const KeyView backdropKey = keyOf(items[0]);
    TexturePtr* backdrop = svgs_.find(backdropKey);
    if (!backdrop) return;
    const SDL_FRect base = spriteTarget(items[0], std::get<1>(backdropKey), std::get<2>(backdropKey));
    std::vector<KeyView> taken;
    for (std::size_t j = std::max<std::size_t>(folded_, 1); j < count; ++j) {
        const KeyView key = keyOf(items[j]);
        TexturePtr* plate = svgs_.find(key);
        const SDL_FRect at = spriteTarget(items[j], std::get<1>(key), std::get<2>(key));
        // Cut to whole pixels as the renderer places a copy.
        if (!plate ||
            !blendOnto(backdrop->get(), plate->get(), static_cast<int>(at.x) - static_cast<int>(base.x),
                       static_cast<int>(at.y) - static_cast<int>(base.y))) {
            // Whatever was drawn into the backdrop must not stay; what it held comes back as after any
            // unfold.
            foldedInto_ = backdropKey;
            folded_ = j;
            unfold(shown_, true);
            return;
        }
        if (std::find(taken.begin(), taken.end(), key) == taken.end()) taken.push_back(key);
    }
    for (const KeyView& key : taken) {
        foldedBytes_ += pixelBytes(std::get<1>(key), std::get<2>(key));
        svgs_.erase(key);
    }
    folded_ = count;
    foldedInto_ = backdropKey;
    budgetPictures();
}

void SdlRenderer::unfold(const platform::Frame& frame, bool waitForPictures) {
    for (std::size_t j = 0; waitForPictures && j < folded_; ++j) {
        const KeyView key = keyOf(shown_.items[j]);
        const bool shown =
            std::any_of(frame.items.begin(), frame.items.end(), [&](const platform::DrawItem& item) {
                return item.kind == platform::DrawItem::Kind::Sprite && keyOf(item) == key;
            });
        if (!shown || std::find(unfolded_.begin(), unfolded_.end(), key) != unfolded_.end()) continue;
        // Ahead of the pictures already asked for, so that the wait is short.
        const std::string& path = shown_.items[j].image;
        if (const std::string* bytes = source(path))
            rasterWorker_.request({path, rasterSize(std::get<1>(key)), rasterSize(std::get<2>(key))}, bytes,
                                  RasterWorker::Priority::First);
        unfolded_.emplace_back(key);
    }
    svgs_.erase(foldedInto_);
    if (auto latest = latest_.find(std::get<0>(foldedInto_));
        latest != latest_.end() && latest->second == foldedInto_)
        latest_.erase(latest);
    folded_ = 0;
    foldedBytes_ = 0;
    stillFrames_ = 0;
    budgetPictures();
}

bool SdlRenderer::waitsForUnfolded() {
    if (unfolded_.empty()) return false;
    bool waiting = false;
    if (++waitedFrames_ <= kMostFramesWaited) {
        for (const SizedKey& key : unfolded_) {
            // Makes its texture from its raster if it came.
            svg(std::get<0>(key), std::get<1>(key), std::get<2>(key));
            if (!svgs_.find(key)) waiting = true;
        }
    }
    if (!waiting) {
        unfolded_.clear();
        waitedFrames_ = 0;
    }
    return waiting;
}

}  // namespace sdl2
