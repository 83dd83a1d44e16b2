// Load failures are absorbed by flags and repaired at the next show request, as the network expects.
#include "app/AdAdapterAdmob.hpp"

#include <string_view>

#include "app/MySource.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace Tovrin::Main::App {

// Keeps one banner, one interstitial and the network's shared rewarded video loaded for the app
// shell. Init must come first: it stores the consent, requests all three and opens the gate that
// the show and hide methods check. After that the SDK's events drive the interstitial and rewarded
// flags, and closing either advert requests its successor.
platform::AdNetwork* AdAdapterAdmob::network() const { return world().appShell().ads; }

void AdAdapterAdmob::Init(bool hasConsent) {
    auto* sdk = network();
    if (!sdk) {
        engine::log::warning("AdAdapterAdmob: this platform has no ad network; no adverts are shown");
        return;
    }
    // Stored before any request, because GetRequest reads it for each load.
    _hasConsent = hasConsent;
    sdk->initialize(MySource::AdmobAppId(world()));
    _myFlagInterstitialAdsIsReady = _myFlagRewardedAdsIsReady = false;
    RequestBanner();
    RequestInterstitial();
    rewardBasedVideo = &sdk->rewardedVideo();
    rewardBasedVideo->setListener([this](platform::AdEvent e) { onRewarded(e); });
    RequestRewardBasedVideo();
    // Set last, so without a network it is not reached and the null rewardBasedVideo is never
    // dereferenced by ShowRewardedVideo.
    _isInited = true;
}

void AdAdapterAdmob::RequestBanner() {
    _bannerView.reset();
    const std::string unit = MySource::AdUnitIdBanner(world());
    if (unit.empty()) return;
    _bannerView = network()->createBanner(unit, platform::BannerPosition::Bottom);
    _bannerView->load(GetRequest());
    // Affects visibility only: the load goes on, and the advert stays unseen until ShowBanner.
    _bannerView->hide();
}

void AdAdapterAdmob::RequestInterstitial() {
    // Dropping the old interstitial first stops its events, so they can't alter the flags of the
    // new request.
    _interstitial.reset();
    const std::string unit = MySource::AdUnitIdInterstitial(world());
    if (unit.empty()) return;
    _interstitialFailedToLoad = _myFlagInterstitialAdsIsReady = false;
    _interstitial = network()->createInterstitial(unit, [this](platform::AdEvent e) { onInterstitial(e); });
    _interstitial->load(GetRequest());
}

void AdAdapterAdmob::RequestRewardBasedVideo() {
    // Both flags false means that no outcome is known yet; ShowRewardedVideo then starts no second
    // load.
    _myFlagRewardedAdsIsReady = _rewardedFailedToLoad = false;
    if (std::string_view(MySource::AdUnitIdRewarded).empty()) return;
    rewardBasedVideo->load(GetRequest(), MySource::AdUnitIdRewarded);
}

platform::AdRequest AdAdapterAdmob::GetRequest() const {
    platform::AdRequest request;
    // Without consent each request carries "npa" = "1"; with it the extras stay empty.
    if (!_hasConsent) request.extras.emplace("npa", "1");
    return request;
}

void AdAdapterAdmob::ShowInterstitial() {
    if (!_isInited || !_interstitial) return;
    if (_interstitial->isLoaded()) {
        _interstitial->show();
    } else if (_interstitialFailedToLoad) {
        RequestInterstitial();
    }
}

void AdAdapterAdmob::ShowRewardedVideo() {
    if (!_isInited) return;
    if (rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
    } else if (_rewardedFailedToLoad) {
        RequestRewardBasedVideo();
    }
}

void AdAdapterAdmob::ShowBanner() {
    if (_isInited && _bannerView) _bannerView->show();
}

void AdAdapterAdmob::HideBanner() {
    if (_isInited && _bannerView) _bannerView->hide();
}

void AdAdapterAdmob::onInterstitial(platform::AdEvent event) {
    switch (event) {
        case platform::AdEvent::Loaded:
            _interstitialFailedToLoad = false;
            _myFlagInterstitialAdsIsReady = true;
            break;
        case platform::AdEvent::FailedToLoad:
            _interstitialFailedToLoad = true;
            _myFlagInterstitialAdsIsReady = false;
            break;
        case platform::AdEvent::Opening:
            // The advert is now used up but has not failed, so a show request in the meantime
            // starts no load; Closed does that.
            _interstitialFailedToLoad = _myFlagInterstitialAdsIsReady = false;
            break;
        case platform::AdEvent::Closed: RequestInterstitial(); break;
        default: break;
    }
}

void AdAdapterAdmob::onRewarded(platform::AdEvent event) {
    switch (event) {
        case platform::AdEvent::Loaded:
            _myFlagRewardedAdsIsReady = true;
            _rewardedFailedToLoad = false;
            break;
        case platform::AdEvent::FailedToLoad:
            _myFlagRewardedAdsIsReady = false;
            _rewardedFailedToLoad = true;
            break;
        case platform::AdEvent::Opening: _myFlagRewardedAdsIsReady = _rewardedFailedToLoad = false; break;
        case platform::AdEvent::Closed: RequestRewardBasedVideo(); break;
        default: break;
    }
}

// The SDK must not call back into an adapter that is gone.
void AdAdapterAdmob::destroyed() {
    // The network owns this object and it can outlive the adapter, whose address the listener
    // captured; the pointer is null if Init found no network.
    if (rewardBasedVideo) rewardBasedVideo->setListener({});
    _interstitial.reset();
    _bannerView.reset();
}

}  // namespace Tovrin::Main::App
