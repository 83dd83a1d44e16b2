// The framework's fixed keys and marker values, and the configured links and ad identifiers.
#pragma once

#include <string>

namespace Tovrin::Main::App {

struct MySource {
    static constexpr const char* AppLaunchCounterKey = "cntAL54389";
    static constexpr const char* RatedKey = "Rated554";
    static constexpr int RatedValue = 642;

    static constexpr const char* TrackingKey = "TrackingKey542534";
    static constexpr int TrackingValueEnabled = 574386;
    static constexpr int TrackingValueDisabled = 372189;
    static constexpr const char* CntInterst = "cntInt423";
    static constexpr int CntInterstMinValue = 5;
    static constexpr bool IsRewardedVideoIntegrated = false;

    static constexpr const char* AdUnitIdRewarded = "";

    // Configuration of the install, read from the user's settings through the back end.
    static std::string ApplicationLink();
    static std::string StoreLink();
    static std::string PolicyLink();
    static std::string AdmobAppId();
    static std::string AdUnitIdBanner();
    static std::string AdUnitIdInterstitial();
};

}  // namespace Tovrin::Main::App
