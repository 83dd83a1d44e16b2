// The desktop's house adverts: simulated loads, the card taking the presses, and where they are drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "headless/headless.hpp"
#include "sdl2/house_ads.hpp"

namespace {

using platform::AdEvent;

// Drives the adverts without a window: tick() stands for a frame, decorate() adds what is drawn to
// a Frame, and intercept() sees the input before the game would. Load results and events move on
// with tick(), so each test decides exactly when they arrive.
class HouseAdsTest : public ::testing::Test {
protected:
    void ticks(int n) {
        for (int i = 0; i < n; ++i) ads.tick();
    }
    // Returns the smallest top edge, which is the highest point on the screen because y grows
    // downwards. An empty frame gives 1e9 and would pass a "below" check, so callers must first
    // make sure that something was drawn.
    float lowestTop(const platform::Frame& frame) const {
        float top = 1e9f;
        for (const auto& item : frame.items) top = std::min(top, item.cy - item.h / 2);
        return top;
    }
    headless::RecordingLog log;
    // The first argument chooses whether loads fail; here they succeed. The log is declared first
    // because it must exist when the adverts are built with it.
    sdl2::HouseAds ads{false, log};
    std::vector<AdEvent> events;
};

TEST_F(HouseAdsTest, TheCardComesAfterTheLoadAndAPressClosesIt) {
    auto interstitial = ads.createInterstitial("unit", [this](AdEvent e) { events.push_back(e); });
    interstitial->load({});
    // One tick short of kLoadFrames the card must still be loading; the next tick both completes
    // the load and delivers Loaded.
    ticks(sdl2::HouseAds::kLoadFrames - 1);
    EXPECT_FALSE(interstitial->isLoaded());
    ticks(1);
    EXPECT_TRUE(interstitial->isLoaded());
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::Loaded});
    interstitial->show();
    EXPECT_EQ(events.size(), 1u) << "events wait for the next frame";
    ticks(1);
    platform::Frame frame;
    ads.decorate(frame, 540, 960);
    EXPECT_FALSE(frame.items.empty());

    platform::InputState press;
    press.pointerDown = press.pointerHeld = true;
    // The press is taken out of the input at once, while the Closed event waits for the tick
    // below.
    ads.intercept(press);
    EXPECT_FALSE(press.pointerDown) << "the game does not see the press that closes the card";
    ticks(1);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Opening, AdEvent::Closed}));
    platform::Frame after;
    ads.decorate(after, 540, 960);
    EXPECT_TRUE(after.items.empty());
}

TEST_F(HouseAdsTest, TheBannerIsAStripAtTheFootOnceLoadedAndShown) {
    auto banner = ads.createBanner("unit", platform::BannerPosition::Bottom);
    banner->load({});
    // Showing during the load is allowed and remembered: nothing is drawn yet, and the banner
    // appears once the load is done without a second show().
    banner->show();
    platform::Frame loading;
    ads.decorate(loading, 540, 960);
    EXPECT_TRUE(loading.items.empty());
    ticks(sdl2::HouseAds::kLoadFrames);
    platform::Frame shown;
    ads.decorate(shown, 540, 960);
    ASSERT_FALSE(shown.items.empty());
    // The design is 960 high, so 960 - 82.5 = 877.5 is the limit that the banner's highest edge
    // must stay under.
    EXPECT_GT(lowestTop(shown), 877.5f)
        << "below the time bar's clock, whose icon ends 82.5 pixels above the foot";
    banner->hide();
    platform::Frame hidden;
    ads.decorate(hidden, 540, 960);
    EXPECT_TRUE(hidden.items.empty());
}

// On every window shape both formats stay inside the part of the design the window shows, with the card's
// margins, the card's shade reaching every edge of the window and the banner below the clock of the HUD.
TEST_F(HouseAdsTest, TheCardAndTheBannerAreFittedToTheWindow) {
    auto banner = ads.createBanner("unit", platform::BannerPosition::Bottom);
    banner->load({});
    banner->show();
    auto interstitial = ads.createInterstitial("unit", nullptr);
    interstitial->load({});
    ticks(sdl2::HouseAds::kLoadFrames);
    platform::Frame bannerOnly;
    ads.decorate(bannerOnly, 540, 960);
    // decorate() must put the banner's items first: the loop below takes items with a smaller
    // index than this count for the banner and the rest for the card.
    const std::size_t bannerItems = bannerOnly.items.size();
    interstitial->show();
    // The tall 1080 x 2340 window shows 960 * 1080 / 2340, about 443 design pixels, from x 48.5 to
    // 491.5. The 1280 x 720 window would show about 1707, so the adverts are held to the design's
    // 540 while the shade has to cover it all.
    const struct { int width, height; } shapes[] = {{540, 960}, {1080, 2340}, {1280, 720}, {768, 1024}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        platform::Frame frame;
        ads.decorate(frame, shape.width, shape.height);
        ASSERT_GT(frame.items.size(), bannerItems + 1);
        // The window shows this much of the design's 540 x 960 pixels, centred; the design's own width at
        // most.
        const float shown =
            std::min(540.0f, 960.0f * static_cast<float>(shape.width) / static_cast<float>(shape.height));
        const float left = 270 - shown / 2, right = 270 + shown / 2;
        for (std::size_t i = 0; i < frame.items.size(); ++i) {
            const platform::DrawItem& item = frame.items[i];
            // Each Fill item is taken for the shade, so the banner may not contain one. The shade
            // has to pass the window's edges, hence the continue before the margin checks.
            if (item.kind == platform::DrawItem::Kind::Fill) {
                const float wholeWidth =
                    960.0f * static_cast<float>(shape.width) / static_cast<float>(shape.height);
                EXPECT_LE(item.cx - item.w / 2, 270 - wholeWidth / 2) << "the shade reaches the left edge";
                EXPECT_GE(item.cx + item.w / 2, 270 + wholeWidth / 2) << "and the right";
                EXPECT_LE(item.cy - item.h / 2, 0);
                EXPECT_GE(item.cy + item.h / 2, 960);
                continue;
            }
            const bool inBanner = i < bannerItems;
            // The card keeps a thirtieth of the visible width free on each side, 18 pixels of 540;
            // the banner may touch the edges. The 0.01 below allows for float rounding.
            const float margin = inBanner ? 0 : shown / 30;
            EXPECT_GE(item.cx - item.w / 2, left + margin - 0.01f) << item.image << item.text;
            EXPECT_LE(item.cx + item.w / 2, right - margin + 0.01f) << item.image << item.text;
            if (inBanner) EXPECT_GT(item.cy - item.h / 2, 877.5f) << "below the clock's icon";
        }
    }
}

TEST_F(HouseAdsTest, FailingLoadsAreReportedAndNothingIsDrawn) {
    sdl2::HouseAds failing{true, log};
    auto interstitial = failing.createInterstitial("unit", [this](AdEvent e) { events.push_back(e); });
    interstitial->load({});
    for (int i = 0; i < sdl2::HouseAds::kLoadFrames; ++i) failing.tick();
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::FailedToLoad});
    // show() after a failed load must neither draw the card nor add an event, even at the tick
    // that follows the reset.
    interstitial->show();
    platform::Frame frame;
    failing.decorate(frame, 540, 960);
    EXPECT_TRUE(frame.items.empty());
    interstitial.reset();
    failing.tick();
    EXPECT_EQ(events.size(), 1u) << "no event for an interstitial that is gone";
}

}  // namespace
