// The framework's fixed keys and marker values, and the configured links and ad identifiers.
#pragma once

#include <string>

namespace engine {
class World;
}  // namespace engine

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
    static std::string ApplicationLink(engine::World& world);
    static std::string StoreLink(engine::World& world);
    static std::string PolicyLink(engine::World& world);
    static std::string AdmobAppId(engine::World& world);
    static std::string AdUnitIdBanner(engine::World& world);
    static std::string AdUnitIdInterstitial(engine::World& world);
};

}  // namespace Tovrin::Main::App
