// What the ads orchestrator asks of an ad network, whichever network it is.
#pragma once

#include "engine/object.hpp"

namespace Tovrin::Main::App {

class AdAdapterBase : public engine::Behaviour {
public:
    virtual bool MyFlagRewardedAdsIsReady() const = 0;
    virtual bool MyFlagInterstitialAdsIsReady() const = 0;
    virtual void Init(bool hasConsent) = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowRewardedVideo() = 0;
};

}  // namespace Tovrin::Main::App
