// The desktop's house adverts: simulated loads, the card taking the presses, and where they are drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "headless/headless.hpp"
#include "sdl2/house_ads.hpp"

namespace {

using platform::AdEvent;

class HouseAdsTest : public ::testing::Test {
protected:
    void ticks(int n) {
        for (int i = 0; i < n; ++i) ads.tick();
    }
    float lowestTop(const platform::Frame& frame) const {
        float top = 1e9f;
        for (const auto& item : frame.items) top = std::min(top, item.cy - item.h / 2);
        return top;
    }
    headless::RecordingLog log;
    sdl2::HouseAds ads{false, log};
    std::vector<AdEvent> events;
};

TEST_F(HouseAdsTest, TheCardComesAfterTheLoadAndAPressClosesIt) {
    auto interstitial = ads.createInterstitial("unit", [this](AdEvent e) { events.push_back(e); });
    interstitial->load({});
    ticks(sdl2::HouseAds::kLoadFrames - 1);
    EXPECT_FALSE(interstitial->isLoaded());
    ticks(1);
    EXPECT_TRUE(interstitial->isLoaded());
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::Loaded});
    interstitial->show();
    EXPECT_EQ(events.size(), 1u) << "events wait for the next frame";
    ticks(1);
    platform::Frame frame;
    ads.decorate(frame);
    EXPECT_FALSE(frame.items.empty());

    platform::InputState press;
    press.pointerDown = press.pointerHeld = true;
    ads.intercept(press);
    EXPECT_FALSE(press.pointerDown) << "the game does not see the press that closes the card";
    ticks(1);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Opening, AdEvent::Closed}));
    platform::Frame after;
    ads.decorate(after);
    EXPECT_TRUE(after.items.empty());
}

TEST_F(HouseAdsTest, TheBannerIsAStripAtTheFootOnceLoadedAndShown) {
    auto banner = ads.createBanner("unit", platform::BannerPosition::Bottom);
    banner->load({});
    banner->show();
    platform::Frame loading;
    ads.decorate(loading);
    EXPECT_TRUE(loading.items.empty());
    ticks(sdl2::HouseAds::kLoadFrames);
    platform::Frame shown;
    ads.decorate(shown);
    ASSERT_FALSE(shown.items.empty());
    EXPECT_GE(lowestTop(shown), 960 - 90) << "below the board, which ends above the last 90 pixels";
    banner->hide();
    platform::Frame hidden;
    ads.decorate(hidden);
    EXPECT_TRUE(hidden.items.empty());
}

TEST_F(HouseAdsTest, FailingLoadsAreReportedAndNothingIsDrawn) {
    sdl2::HouseAds failing{true, log};
    auto interstitial = failing.createInterstitial("unit", [this](AdEvent e) { events.push_back(e); });
    interstitial->load({});
    for (int i = 0; i < sdl2::HouseAds::kLoadFrames; ++i) failing.tick();
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::FailedToLoad});
    interstitial->show();
    platform::Frame frame;
    failing.decorate(frame);
    EXPECT_TRUE(frame.items.empty());
    interstitial.reset();
    failing.tick();
    EXPECT_EQ(events.size(), 1u) << "no event for an interstitial that is gone";
}

}  // namespace
