// Test stand-ins for what cannot run here: the ad network SDK and the system's advertising identifier.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads.hpp"
#include "platform/advertising_id.hpp"

namespace headless {

// Records every call and request; loads end, and events arrive, only when the test calls deliver().
class ScriptedAdNetwork : public platform::AdNetwork {
public:
    ScriptedAdNetwork();
    ~ScriptedAdNetwork() override;

    void initialize(const std::string& appId) override;
    std::unique_ptr<platform::BannerView> createBanner(const std::string& adUnitId,
                                                       platform::BannerPosition position) override;
    std::unique_ptr<platform::Interstitial> createInterstitial(const std::string& adUnitId,
                                                               platform::AdListener listener) override;
    platform::RewardedVideo& rewardedVideo() override;

    // Raises the queued events, as the SDK does between frames.
    void deliver();
    // The showing interstitial is closed by the player.
    void closeInterstitial();

    bool failLoads = false;                     // loads end with FailedToLoad
    std::vector<std::string> calls;             // "interstitial.show", "banner.load npa=1", ...
    std::vector<platform::AdRequest> requests;  // of every load, in order
    bool bannerVisible() const;
    bool interstitialShowing() const;
    int count(const std::string& call) const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

class ScriptedAdvertisingId : public platform::AdvertisingId {
public:
    bool request(Callback callback) override;
    // Calls back the waiting request, once.
    void answer(const std::string& id, bool trackingAllowed, const std::optional<std::string>& error);

    bool offered = true;
    // Answers inside the request call itself, as some platforms do.
    std::optional<bool> answerAtOnce;
    int requests = 0;

private:
    Callback pending_;
};

}  // namespace headless
