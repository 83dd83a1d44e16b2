// The advertising object: settles the user's tracking consent, then serves the banner and paced
// interstitials.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/AdAdapterBase.hpp"
#include "app/LocationService.hpp"
#include "app/PanelButton.hpp"
#include "app/SystemAdsSettingsService.hpp"
#include "app/TrackingEnabledStatuses.hpp"
#include "engine/components.hpp"

namespace Tovrin::Main::App {

// Holds advertising back until the tracking consent is settled, then passes banner and
// interstitial requests to the adapter. firstFrame starts a sequence that ends in Init when the
// system setting, the saved answer or the country decides. Otherwise an advert request or the
// privacy button leads to the window, SetUserAnswerOnTracking stores the reply and a second
// sequence calls Init. Init takes effect once, so a later change of answer is saved but needs a
// restart. These steps are tied together by the private flags, whose order of changes matters.
class MyAds;

// The ads object of this world; none until one is made, and none again once it is destroyed.
struct MyAdsState {
    engine::Ref<MyAds> Instance;
};

class MyAds : public engine::Behaviour {
public:
    // What the privacy panel shows.
    enum class trackingStatuses {
        Fetching = 0,
        Enabled = 1,
        Disabled = 2,
        // Set when a country off the consent list was found, without asking the user.
        EnabledSystem = 3,
        DisabledSystem = 4,
        EnabledRestart = 5,
        DisabledRestart = 6,
        // The pre-initialization has ended and the user's answer is still to come.
        FetchingUI = 7
    };
    // Tells the caller of an advert request that the game may go on; may be empty.
    using AdsDelegate = std::function<void()>;

    static inline const std::string Tag = "{Tovrin.Main.App.MyAds}";
    static MyAds* Instance(engine::World& world) { return world.state<MyAdsState>().Instance.get(); }

    // Set with the scene.
    engine::Ref<engine::GameObject> GDPRWindow;
    engine::Ref<engine::TextLabel> TrackingStatusNotice;
    engine::Ref<PanelButton> TrackingSettingsUIButton;
    engine::Ref<AdAdapterBase> adAdapter;

    void ShowInterstitial(AdsDelegate callback = {});
    void ShowBanner();
    void HideBanner();
    void ShowRewardedVideo(AdsDelegate callback = {});
    void ButtounShowGDPRWindow();
    void SetUserAnswerOnTracking(bool enabled);
    void UpdateUI();
    AdAdapterBase* AdAdapter() const { return adAdapter.get(); }

    trackingStatuses trackingNoticeStatus() const { return _thisAppTrackingNoticeStatus; }
    bool isInitialized() const { return _isInitialized; }
    bool isBannerShown() const { return _isBannerShown; }

    void created() override;
    void enabled() override;
    void firstFrame() override;

private:
    bool IsCanToPreInit() const;
    bool IsCanToInit() const;
    bool _isUserAnswerUIcanToGet() const;
    bool locationWorking() const { return _locationService && _locationService->IsWorking(); }
    bool systemWorking() const { return _systemAdsSettingsService && _systemAdsSettingsService->IsWorking(); }
    void claimInstance();
    TrackingEnabledStatuses GetUserSavedAnswer() const;
    engine::Sequence PreInitCourutine();
    void Init(TrackingEnabledStatuses status);
    void CheckStatusAndInitIfNeed(AdsDelegate callback);
    engine::Sequence UICourutine(AdsDelegate callback);
    void GDPRWindowSetActive(bool on);
    int CntInterstitial();
    void SetCntInterstitial(int value);
    void startPreInit();

    std::unique_ptr<LocationService> _locationService;
    std::unique_ptr<SystemAdsSettingsService> _systemAdsSettingsService;
    TrackingEnabledStatuses _paramUserAnswerTrackingEnabled = TrackingEnabledStatuses::unknown;
    bool _isUserAnswerNeedToGet = false;
    bool _isUserAnswerUIRecieving = false;
    trackingStatuses _thisAppTrackingNoticeStatus = trackingStatuses::Fetching;
    // The consent Init was called with. _paramUserAnswerTrackingEnabled holds the latest answer
    // instead, and the two can differ until a restart.
    TrackingEnabledStatuses _thisAppTrackingEnabled = TrackingEnabledStatuses::unknown;
    bool _isPreInitCourutine = false;
    bool _isPreInitialized = false;
    bool _isInitialized = false;
    bool _isBannerShown = false;
    // Remembers that a banner was hidden for the consent window, so that closing the window shows
    // it again.
    bool _isBannerNeedToShowAfterGDPRWindow = false;
    // Tells a count of 0 that was read from one that has not been read yet.
    bool _cntInterstitialLoaded = false;
    int _cntInterstitial = 0;
};

}  // namespace Tovrin::Main::App
