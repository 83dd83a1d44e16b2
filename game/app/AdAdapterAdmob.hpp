// The adapter over the network SDK: keeps a banner and an interstitial loaded, non-personalised without
// consent.
#pragma once

#include <memory>

#include "app/AdAdapterBase.hpp"
#include "platform/ads.hpp"

namespace Tovrin::Main::App {

// Carries out the ad calls of the game on the platform's ad network, behind the interface MyAds
// works with. MyAds calls Init once with the settled consent and asks for banners and
// interstitials only after that. The readiness queries return stored flags and do not ask the
// network themselves.
class AdAdapterAdmob : public AdAdapterBase {
public:
    bool MyFlagRewardedAdsIsReady() const override { return _myFlagRewardedAdsIsReady; }
    bool MyFlagInterstitialAdsIsReady() const override { return _myFlagInterstitialAdsIsReady; }
    void Init(bool hasConsent) override;
    void ShowInterstitial() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowRewardedVideo() override;

    void destroyed() override;

private:
    platform::AdNetwork* network() const;
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    platform::AdRequest GetRequest() const;
    void onInterstitial(platform::AdEvent event);
    void onRewarded(platform::AdEvent event);

    std::unique_ptr<platform::BannerView> _bannerView;
    bool _hasConsent = false;
    std::unique_ptr<platform::Interstitial> _interstitial;
    bool _interstitialFailedToLoad = false;
    bool _isInited = false;
    bool _myFlagInterstitialAdsIsReady = false;
    bool _myFlagRewardedAdsIsReady = false;
    bool _rewardedFailedToLoad = false;
    // A plain pointer, unlike the banner and the interstitial, so destroying the adapter does not
    // delete it.
    platform::RewardedVideo* rewardBasedVideo = nullptr;
};

}  // namespace Tovrin::Main::App
