// The ad network SDK as the app shell sees it: banner views, interstitials and the rewarded-video object.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

// What a load asks the network for; "npa" = "1" asks for non-personalised adverts.
struct AdRequest {
    std::map<std::string, std::string> extras;
    friend bool operator==(const AdRequest&, const AdRequest&) = default;
};

enum class AdEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };

// Events arrive on the main thread between frames, never from inside the call that caused them.
using AdListener = std::function<void(AdEvent)>;

enum class BannerPosition { Top, Bottom };

// Destroying a view or an interstitial takes it off the screen and stops its events.
class BannerView {
public:
    virtual ~BannerView() = default;
    // Returns at once; the advert arrives later.
    virtual void load(const AdRequest& request) = 0;
    // Visibility only, whether or not an advert has arrived.
    virtual void show() = 0;
    virtual void hide() = 0;
};

class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// The network's one rewarded-video object.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void setListener(AdListener listener) = 0;
    virtual void load(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void initialize(const std::string& appId) = 0;
    // A smart-size banner at the given edge, hidden until shown.
    virtual std::unique_ptr<BannerView> createBanner(const std::string& adUnitId,
                                                     BannerPosition position) = 0;
    virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& adUnitId,
                                                             AdListener listener) = 0;
    virtual RewardedVideo& rewardedVideo() = 0;
};

}  // namespace platform
