// The consent is settled in order: system setting, saved answer, IP country, then the user in the window.
#include "app/MyAds.hpp"

#include "app/MyApp.hpp"
#include "app/MySource.hpp"
#include "app/shell_services.hpp"
#include "engine/log.hpp"

namespace Tovrin::Main::App {
namespace {

using engine::log::info;
using engine::log::warning;
using Status = MyAds::trackingStatuses;
constexpr auto kUnknown = TrackingEnabledStatuses::unknown;
constexpr auto kEnabled = TrackingEnabledStatuses::enabled;
constexpr auto kDisabled = TrackingEnabledStatuses::disabled;
// Counts per service. The waits alone take 1 + 3 + 10 = 14 seconds for a service that keeps
// failing, so with two such services 28 seconds and the request times pass before the user can be
// asked.
constexpr int kLookupAttempts = 3;

}  // namespace

// False until firstFrame has made both services, and while either is working. A running
// PreInitCourutine is not tested for, because that sequence calls this itself after raising its
// own flag.
bool MyAds::IsCanToPreInit() const {
    return !_isPreInitialized && !_isInitialized && _locationService && !locationWorking() &&
           _systemAdsSettingsService && !systemWorking() && !_isUserAnswerUIRecieving &&
           MyApp::IsActive(world());
}

// Init does nothing unless this holds, so its callers have to set _isPreInitialized and clear
// _isUserAnswerNeedToGet first.
bool MyAds::IsCanToInit() const {
    return !_isInitialized && _isPreInitialized && !_isUserAnswerUIRecieving && !_isUserAnswerNeedToGet &&
           MyApp::IsActive(world());
}

bool MyAds::_isUserAnswerUIcanToGet() const {
    return _isPreInitialized && _isUserAnswerNeedToGet && _paramUserAnswerTrackingEnabled == kUnknown &&
           !_isInitialized && !_isPreInitCourutine && _locationService && !locationWorking() &&
           _systemAdsSettingsService && !systemWorking() && !_isUserAnswerUIRecieving;
}

// Runs from both created and enabled; a repeat by the same object changes nothing. A further ads
// object is logged and does not take over while the first one exists.
void MyAds::claimInstance() {
    engine::Ref<MyAds>& instance = world().state<MyAdsState>().Instance;
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        engine::log::error(Tag, " several instances!");
    }
}

void MyAds::created() {
    info(Tag, " Awake");
    claimInstance();
    if (!adAdapter) engine::log::error(Tag, " You need to Add adAdapter!");
}

void MyAds::enabled() {
    info(Tag, " OnEnable");
    claimInstance();
    if (!adAdapter) engine::log::error(Tag, " You need to Add adAdapter!");
    UpdateUI();
}

void MyAds::firstFrame() {
    info(Tag, " Start");
    _locationService = std::make_unique<LocationService>(world());
    _systemAdsSettingsService = std::make_unique<SystemAdsSettingsService>(world());
    startPreInit();
}

void MyAds::startPreInit() { start("MyAds.PreInitCourutine", PreInitCourutine()); }

// A missing key and a value other than the two markers both count as no answer, which sends
// PreInitCourutine on to the country lookup.
TrackingEnabledStatuses MyAds::GetUserSavedAnswer() const {
    auto& preferences = world().preferences();
    if (!preferences.hasKey(MySource::TrackingKey)) return kUnknown;
    switch (preferences.getInt(MySource::TrackingKey)) {
        case MySource::TrackingValueDisabled: return kDisabled;
        case MySource::TrackingValueEnabled: return kEnabled;
        default: return kUnknown;
    }
}

engine::Sequence MyAds::PreInitCourutine() {
    // A second run ends here while the first is still going. The flag is raised before the first
    // wait, so two runs cannot overlap.
    if (_isPreInitCourutine) co_return;
    _thisAppTrackingNoticeStatus = Status::Fetching;
    _isPreInitCourutine = true;
    UpdateUI();
    co_await engine::nextFrame();
    co_await engine::seconds(0.1);
    info(Tag, " PreInitCourutine");
    if (!IsCanToPreInit()) {
        warning(Tag, _isInitialized ? " Already initialized!" : " Is not ready or no reason to initialize!");
        _isPreInitCourutine = false;
        co_return;
    }
    co_await _systemAdsSettingsService->GetSystemAdsSettings();
    if (_systemAdsSettingsService->ParamSystemTrackingEnabled() == kDisabled) {
        _isPreInitCourutine = false;
        _thisAppTrackingNoticeStatus = Status::DisabledSystem;
        // Has to be set before Init, which otherwise refuses and leaves the ads uninitialized; the
        // other branches that call Init keep the same order.
        _isPreInitialized = true;
        Init(kDisabled);
        UpdateUI();
        co_return;
    }
    _paramUserAnswerTrackingEnabled = GetUserSavedAnswer();
    info(Tag, " Recieving User Saved Answer...");
    if (_paramUserAnswerTrackingEnabled != kUnknown) {
        _isPreInitCourutine = false;
        _isPreInitialized = true;
        _thisAppTrackingNoticeStatus =
            _paramUserAnswerTrackingEnabled == kEnabled ? Status::Enabled : Status::Disabled;
        Init(_paramUserAnswerTrackingEnabled);
        UpdateUI();
        co_return;
    }
    // GetIpCountry returns at once when a country is already found, so service 2 is asked only if
    // service 1 gave none.
    co_await _locationService->GetIpCountry(1, kLookupAttempts);
    co_await _locationService->GetIpCountry(2, kLookupAttempts);
    // An unknown country asks the user: assuming one outside the list would grant a consent nobody gave.
    const bool found = _locationService->isLocationDetected();
    if (!found || _locationService->IsInEU()) {
        if (!found) warning(Tag, " No country found; the user will be asked");
        info(Tag, " Need to get user answer via UI...");
        _isPreInitialized = true;
        // The ads stay uninitialized from here. The window is not opened yet: that waits until an
        // advert request or ButtounShowGDPRWindow calls CheckStatusAndInitIfNeed.
        _isUserAnswerNeedToGet = true;
        _isPreInitCourutine = false;
        _thisAppTrackingNoticeStatus = Status::FetchingUI;
        UpdateUI();
        co_return;
    }
    _isPreInitialized = true;
    _thisAppTrackingNoticeStatus = Status::EnabledSystem;
    _isPreInitCourutine = false;
    Init(kEnabled);
    UpdateUI();
}

void MyAds::Init(TrackingEnabledStatuses status) {
    if (!IsCanToInit()) {
        warning(Tag, _isInitialized ? " Is already initialized" : " No oppotunity to init.");
        return;
    }
    // Records the consent the ads were started with. Init takes effect once, so
    // SetUserAnswerOnTracking compares later answers with this value.
    _thisAppTrackingEnabled = status;
    const bool hasConsent = status == kEnabled;
    sendEvent(world(), Tag, {{"TrackingEnabled", std::string(name(status))}});
    _isBannerShown = false;
    if (adAdapter) adAdapter->Init(hasConsent);
    _isInitialized = true;
    info(Tag, " Initialized, hasConsent = ", boolText(hasConsent));
}

// Moves the consent forward for a caller that needs ads. The callback runs at once, without
// waiting for a pre-initialization started here; only the window sequence takes it along and runs
// it after the answer. The advert that led here is not requested again afterwards.
void MyAds::CheckStatusAndInitIfNeed(AdsDelegate callback) {
    if (_isInitialized) {
        warning(Tag, " Already initialized");
        if (callback) callback();
        return;
    }
    if (IsCanToPreInit()) {
        warning(Tag, " MyAds was not preInitialized yet");
        startPreInit();
        if (callback) callback();
        return;
    }
    info(Tag, " _isUserAnswerUIcanToGet = ", boolText(_isUserAnswerUIcanToGet()));
    info(" IsRewardedVideoIntegrated = ", boolText(MySource::IsRewardedVideoIntegrated),
         "\n _isPreInitialized = ", boolText(_isPreInitialized),
         "\n _isUserAnswerNeedToGet = ", boolText(_isUserAnswerNeedToGet),
         "\n _paramUserAnswerTrackingEnabled = ", name(_paramUserAnswerTrackingEnabled),
         "\n _isInitialized = ", boolText(_isInitialized),
         "\n _isPreInitCourutine = ", boolText(_isPreInitCourutine),
         "\n _isLocationDetecting = ", boolText(locationWorking()),
         "\n _isSystemSettingsRecieving = ", boolText(systemWorking()),
         "\n _isUserAnswerUIRecieving = ", boolText(_isUserAnswerUIRecieving));
    if (_isUserAnswerUIcanToGet()) {
        info("---- UICourutine start ----");
        start("MyAds.UICourutine", UICourutine(std::move(callback)));
        return;
    }
    if (_paramUserAnswerTrackingEnabled != kUnknown) {
        warning(Tag, " Cant to get user answer. But we already have answer:",
                name(_paramUserAnswerTrackingEnabled));
        Init(_paramUserAnswerTrackingEnabled);
    } else {
        warning(Tag, " Cant to get user answer.");
    }
    if (callback) callback();
}

engine::Sequence MyAds::UICourutine(AdsDelegate callback) {
    if (_isUserAnswerUIRecieving) {
        warning(Tag, " already UI answer receiving...");
        co_return;
    }
    // SetUserAnswerOnTracking clears this flag to end the loop below. It has to be up before the
    // window opens, or raising it afterwards could wipe out an answer already given.
    _isUserAnswerUIRecieving = true;
    if (_paramUserAnswerTrackingEnabled == kUnknown && MyApp::IsActive(world())) {
        GDPRWindowSetActive(true);
    } else {
        warning(Tag, " cant receive UI answer now");
    }
    while (_isUserAnswerUIRecieving) {
        info(Tag, " Recieving user answer on UI...");
        co_await engine::nextFrame();
    }
    info(Tag, " Stop waiting for the answer.");
    // Cleared before Init, since IsCanToInit refuses while an answer is still needed.
    _isUserAnswerNeedToGet = false;
    Init(_paramUserAnswerTrackingEnabled);
    if (callback) callback();
}

// Serves the first answer and later changes alike. For the first, UICourutine is waiting to call
// Init; after Init nothing waits, and the saved value counts when PreInitCourutine reads it in the
// next run.
void MyAds::SetUserAnswerOnTracking(bool enabled) {
    const TrackingEnabledStatuses answer = enabled ? kEnabled : kDisabled;
    _paramUserAnswerTrackingEnabled = answer;
    // If the ads were started with consent and the user now refuses, the status is
    // DisabledRestart; agreeing again matches the running state and gives plain Enabled. Before
    // Init the recorded value is unknown, so no restart is asked for.
    if (_thisAppTrackingEnabled != kUnknown && _thisAppTrackingEnabled != answer) {
        _thisAppTrackingNoticeStatus = enabled ? Status::EnabledRestart : Status::DisabledRestart;
    } else {
        _thisAppTrackingNoticeStatus = enabled ? Status::Enabled : Status::Disabled;
    }
    UpdateUI();
    GDPRWindowSetActive(false);
    auto& preferences = world().preferences();
    preferences.setInt(MySource::TrackingKey,
                       enabled ? MySource::TrackingValueEnabled : MySource::TrackingValueDisabled);
    preferences.save();
    // UICourutine reads the answer once it sees this cleared, so the answer has to be stored
    // first.
    _isUserAnswerUIRecieving = false;
    sendEvent(world(), Tag, {{"UIanswer", enabled}});
}

void MyAds::GDPRWindowSetActive(bool on) {
    if (on) {
        // Read before HideBanner, which clears _isBannerShown. The mark is only raised here, never
        // lowered, so opening a window that is already open does not lose it.
        if (_isBannerShown) _isBannerNeedToShowAfterGDPRWindow = true;
        HideBanner();
    } else {
        if (_isBannerNeedToShowAfterGDPRWindow) ShowBanner();
        _isBannerNeedToShowAfterGDPRWindow = false;
    }
    if (GDPRWindow) GDPRWindow->setActive(on);
}

void MyAds::ButtounShowGDPRWindow() {
    if (_isInitialized) {
        GDPRWindowSetActive(true);
    } else {
        CheckStatusAndInitIfNeed({});
    }
}

int MyAds::CntInterstitial() {
    // The stored count is read once, on first use; after that the cached copy serves, which
    // SetCntInterstitial updates together with the preferences.
    if (!_cntInterstitialLoaded) {
        _cntInterstitial = static_cast<int>(world().preferences().getInt(MySource::CntInterst, 0));
        _cntInterstitialLoaded = true;
    }
    warning(Tag, " _cntInterstitial GET= ", _cntInterstitial);
    return _cntInterstitial;
}

void MyAds::SetCntInterstitial(int value) {
    if (value == _cntInterstitial) return;
    _cntInterstitial = value;
    world().preferences().setInt(MySource::CntInterst, value);
    world().preferences().save();
    warning(Tag, " _cntInterstitial SET= ", value);
}

// The count is saved, so it goes on across runs. Starting from 0, calls one to four only run the
// callback; the fifth brings the count to 5 and asks the adapter, or starts the consent steps if
// the ads are not initialized.
void MyAds::ShowInterstitial(AdsDelegate callback) {
    SetCntInterstitial(CntInterstitial() + 1);
    if (CntInterstitial() >= MySource::CntInterstMinValue) {
        if (!_isInitialized) {
            CheckStatusAndInitIfNeed(std::move(callback));
            return;
        }
        if (MyApp::IsActiveForce(world()) && adAdapter) adAdapter->ShowInterstitial();
    }
    if (callback) callback();
}

void MyAds::ShowRewardedVideo(AdsDelegate callback) {
    if (!_isInitialized) {
        CheckStatusAndInitIfNeed(std::move(callback));
        return;
    }
    if (callback) callback();
}

// Unlike ShowInterstitial, this does not start the consent steps: before Init it only logs. While
// a banner is marked as shown, a repeated call does nothing.
void MyAds::ShowBanner() {
    if (!_isInitialized) {
        warning(Tag,
                " Befor show banner you should initiazize ADs by showing interstitial or rewarded video");
        return;
    }
    if (MyApp::IsActiveForce(world()) && !_isBannerShown && adAdapter) {
        adAdapter->ShowBanner();
        _isBannerShown = true;
    }
}

void MyAds::HideBanner() {
    if (!_isBannerShown) return;
    if (adAdapter) adAdapter->HideBanner();
    _isBannerShown = false;
}

void MyAds::UpdateUI() {
    struct Row {
        bool interactable;
        const char* term;
        const char* more;
    };
    auto row = [](Status s) -> Row {
        switch (s) {
            case Status::Fetching: return {false, "(privacy) FetchingSettings", nullptr};
            case Status::Enabled: return {true, "(privacy) Enabled", nullptr};
            case Status::Disabled: return {true, "(privacy) Disabled", nullptr};
            case Status::EnabledSystem: return {false, "(privacy) Enabled", "(privacy) ChangeSystem"};
            case Status::DisabledSystem: return {false, "(privacy) Disabled", "(privacy) ChangeSystem"};
            case Status::EnabledRestart: return {true, "(privacy) Enabled", "(privacy) Restart"};
            case Status::DisabledRestart: return {true, "(privacy) Disabled", "(privacy) Restart"};
            // Leaves the switch for the row below it, which has the text of Fetching but keeps the
            // button active while the user's answer is awaited.
            case Status::FetchingUI: break;
        }
        return {true, "(privacy) FetchingSettings", nullptr};
    };
    const Row r = row(_thisAppTrackingNoticeStatus);
    if (TrackingSettingsUIButton) TrackingSettingsUIButton->setInteractable(r.interactable);
    if (TrackingStatusNotice) {
        std::string text = localized(world(), r.term);
        if (r.more) text += ". " + localized(world(), r.more);
        TrackingStatusNotice->setText(text);
    }
}

}  // namespace Tovrin::Main::App
