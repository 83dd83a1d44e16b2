// The adapter over the network SDK: hidden banner until shown, lazy repair of failed loads, no rewarded
// video.
#include <gtest/gtest.h>

#include "app/AdAdapterAdmob.hpp"
#include "headless/headless.hpp"
#include "headless/scripted_ads.hpp"

namespace app_test {
namespace {

using Tovrin::Main::App::AdAdapterAdmob;

class Adapter : public ::testing::Test {
protected:
    Adapter() : h(options()), adapter(h.world().create("Ads").add<AdAdapterAdmob>()) {}
    headless::Options options() {
        headless::Options o;
        o.appShell.ads = &network;
        return o;
    }
    // The order of these members matters: h is built from options(), which takes the network's
    // address, and adapter refers to a component in h's world. Members are built from top to
    // bottom and destroyed in reverse, so the network outlasts the world that uses it.
    headless::ScriptedAdNetwork network;
    headless::Headless h;
    AdAdapterAdmob& adapter;
};

TEST_F(Adapter, NothingHappensBeforeInit) {
    adapter.ShowBanner();
    adapter.ShowInterstitial();
    adapter.ShowRewardedVideo();
    EXPECT_TRUE(network.calls.empty());
}

TEST_F(Adapter, TheBannerShowsOnlyWhenAsked) {
    adapter.Init(true);
    EXPECT_FALSE(network.bannerVisible());
    adapter.ShowBanner();
    EXPECT_TRUE(network.bannerVisible()) << "whether or not its advert has loaded";
    adapter.HideBanner();
    EXPECT_FALSE(network.bannerVisible());
    // The whole list is compared, so an extra call or another order fails too. The first
    // banner.hide belongs to Init, straight after the load; the last one is the HideBanner above.
    EXPECT_EQ(network.calls,
              (std::vector<std::string>{"initialize starfall-house",
                                        "banner.create starfall-house-banner bottom", "banner.load",
                                        "banner.hide", "interstitial.create starfall-house-interstitial",
                                        "interstitial.load", "banner.show", "banner.hide"}))
        << "no rewarded video is ever loaded";
}

TEST_F(Adapter, AShowWhileLoadingDoesNothing) {
    adapter.Init(false);
    // The count is taken after Init, whose own load request is already in the list, so that only
    // calls made by the show would change it.
    const auto before = network.calls.size();
    adapter.ShowInterstitial();
    EXPECT_EQ(network.calls.size(), before);
    network.deliver();
    EXPECT_TRUE(adapter.MyFlagInterstitialAdsIsReady());
    adapter.ShowInterstitial();
    EXPECT_TRUE(network.interstitialShowing());
    // The advert is used up by its show: once the events of the show are delivered, the ready flag
    // is down again.
    network.deliver();
    EXPECT_FALSE(adapter.MyFlagInterstitialAdsIsReady());
}

TEST_F(Adapter, AFailedLoadIsRepairedAtTheNextShow) {
    network.failLoads = true;
    adapter.Init(false);
    // The failure reaches the adapter only here. Clearing failLoads afterwards lets the next
    // request succeed.
    network.deliver();
    network.failLoads = false;
    adapter.ShowInterstitial();
    EXPECT_EQ(network.count("interstitial.show"), 0);
    // One load came from Init and failed, the other was asked for by the show that found nothing
    // ready. Both carry npa=1, which goes with Init(false).
    EXPECT_EQ(network.count("interstitial.load npa=1"), 2);
    network.deliver();
    adapter.ShowInterstitial();
    EXPECT_EQ(network.count("interstitial.show"), 1);
    EXPECT_TRUE(network.interstitialShowing());
}

TEST_F(Adapter, AClosedInterstitialIsReplaced) {
    adapter.Init(true);
    network.deliver();
    adapter.ShowInterstitial();
    network.deliver();
    network.closeInterstitial();
    // Closing only queues the event; this delivery makes the adapter destroy the old advert and
    // request the second load, and the next delivery completes that load.
    network.deliver();
    EXPECT_EQ(network.count("interstitial.destroy"), 1);
    EXPECT_EQ(network.count("interstitial.load"), 2);
    network.deliver();
    EXPECT_TRUE(adapter.MyFlagInterstitialAdsIsReady());
}

}  // namespace
}  // namespace app_test
