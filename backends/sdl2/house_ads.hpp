// Starfall's own adverts behind the ad network interface: a banner strip and a full-screen card.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/ads.hpp"
#include "platform/localization.hpp"
#include "platform/platform.hpp"

namespace sdl2 {

class HouseBanner;
class HouseInterstitial;

// Time here is counted in frames, so a run with --frames is the same every time.
class HouseAds : public platform::AdNetwork {
public:
    static constexpr int kLoadFrames = 90;

    // The adverts' words come from texts in the player's language; without them their terms show.
    HouseAds(bool failLoads, platform::LogSink& log, const platform::Localization* texts = nullptr);
    ~HouseAds() override;

    void initialize(const std::string& appId) override;
    std::unique_ptr<platform::BannerView> createBanner(const std::string& adUnitId,
                                                       platform::BannerPosition position) override;
    std::unique_ptr<platform::Interstitial> createInterstitial(const std::string& adUnitId,
                                                               platform::AdListener listener) override;
    platform::RewardedVideo& rewardedVideo() override;

    // Once per frame, before the game's step: loads progress and events are raised.
    void tick();
    // While the card is up, a press or the back key closes it and the game does not see them.
    void intercept(platform::InputState& input);
    // Adds the banner and the card on top of the game's frame, fitted to a window of that many pixels.
    void decorate(platform::Frame& frame, int screenWidth, int screenHeight) const;
    // Texts are fitted to their places as measured by metrics; without it they are drawn as they are.
    void measureTextsWith(platform::TextMetrics* metrics);

    struct Shared;

private:
    std::unique_ptr<Shared> shared_;
};

// The desktop's input with the card taking the presses meant for it.
class HouseAdsInput : public platform::InputSource {
public:
    HouseAdsInput(platform::InputSource& inner, HouseAds& ads) : inner_(inner), ads_(ads) {}
    platform::InputState poll() override;

private:
    platform::InputSource& inner_;
    HouseAds& ads_;
};

// The desktop's renderer with the adverts drawn over the game.
class HouseAdsRenderer : public platform::Renderer {
public:
    HouseAdsRenderer(platform::Renderer& inner, const HouseAds& ads) : inner_(inner), ads_(ads) {}
    void present(platform::Frame& frame) override;
    int screenWidth() const override { return inner_.screenWidth(); }
    int screenHeight() const override { return inner_.screenHeight(); }

private:
    platform::Renderer& inner_;
    const HouseAds& ads_;
};

}  // namespace sdl2
