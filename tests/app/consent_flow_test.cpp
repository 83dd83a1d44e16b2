// The consent settles in order (system setting, saved answer, IP country, the user) before adverts start.
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "loopback_server.hpp"
#include "navigation/GlobalConsts.hpp"
#include "scenes/flow.hpp"

namespace app_test {
namespace {

// Each test sets up the country services before it launches, so that the app finds them from its
// first frame. settle() then carries the app past the automatic steps, and the checks compare the
// consent status with its effects: the window, the stored preferences and the calls recorded by
// the advert network.
class ConsentFlow : public ::testing::Test {
protected:
    // Service 1 answers its "<br>" page and service 2 the bare code, both with the given country.
    void countryIs(const std::string& code) {
        server_ = std::make_unique<LoopbackServer>([code](const std::string& target) {
            return LoopbackServer::answer(target == "/country" ? code + "\n"
                                                               : "203.0.113.7<br>" + code + "<br>Europe");
        });
        f.settings.ipServices = {server_->base(), server_->base(), ""};
    }
    // FetchingUI counts as settled: the automatic steps are over and the user is next. A failed
    // ASSERT leaves just this helper, so the calling test still goes on to its own checks.
    void settle() {
        ASSERT_TRUE(f.runUntil([&] { return f.ads().trackingNoticeStatus() != Status::Fetching; }));
    }

    // Members are destroyed in reverse order, so the server goes before the app fixture.
    AppFixture f;
    std::unique_ptr<LoopbackServer> server_;
};

TEST_F(ConsentFlow, FreshInstallInAListedCountryAsksAtTheFifthInterstitial) {
    countryIs("DE");
    f.launch();
    EXPECT_EQ(f.ads().trackingNoticeStatus(), Status::Fetching);
    settle();
    EXPECT_EQ(f.ads().trackingNoticeStatus(), Status::FetchingUI);
    EXPECT_FALSE(f.ads().isInitialized());
    // Requests one to four get their callback at once and open no window, even though the consent
    // is still undecided.
    for (int request = 1; request <= 4; ++request) {
        EXPECT_EQ(*f.requestInterstitial(), 1) << "request " << request;
        EXPECT_FALSE(f.shell().consentWindow->activeSelf());
    }
    // The counter is kept instead of read at once, because it has to stay 0 while the window is
    // open and turn 1 after the answer.
    auto fifth = f.requestInterstitial();
    EXPECT_TRUE(f.shell().consentWindow->activeSelf());
    f.seconds(1);
    EXPECT_EQ(*fifth, 0) << "the callback waits for the answer";
    f.ads().SetUserAnswerOnTracking(true);
    f.frames(2);
    EXPECT_EQ(*fifth, 1);
    EXPECT_FALSE(f.shell().consentWindow->activeSelf());
    EXPECT_TRUE(f.ads().isInitialized());
    EXPECT_EQ(f.ads().trackingNoticeStatus(), Status::Enabled);
    EXPECT_EQ(f.preferences.values.at("TrackingKey542534"), platform::PrefValue{574386});
    // The fifth request ends without an advert, though its callback has run. The sixth, one frame
    // later, is the first to show one, and its callback has already run while the advert is still
    // on the screen.
    EXPECT_EQ(f.network.count("interstitial.show"), 0);
    f.frames(1);
    EXPECT_EQ(*f.requestInterstitial(), 1);
    EXPECT_EQ(f.network.count("interstitial.show"), 1);
    EXPECT_TRUE(f.network.interstitialShowing());

    const std::string tag = "{\"event\": \"{Tovrin.Main.App.";
    const std::vector<std::string> expected = {
        tag + "LocationService}\", \"params\": {\"Country1\": \"DE\", \"CountryError1\": \"*NoError*\"}}",
        tag + "MyAds}\", \"params\": {\"UIanswer\": true}}",
        tag + "MyAds}\", \"params\": {\"TrackingEnabled\": \"enabled\"}}"};
    const auto lines = f.finishAndReadAnalytics();
    // Each expected event must match a whole line, but their order and any other lines are left
    // open.
    for (const auto& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// The app is switched off while the pre-initialisation falls due, so that attempt gives up and the
// status stays at Fetching. Nothing starts it again until a request that is due for an advert, the
// fifth or later, finds it missing.
TEST_F(ConsentFlow, APreInitialisationTooEarlyIsStartedAgainByARequest) {
    countryIs("US");
    f.launch();
    f.frames(2);
    f.app().setEnabled(false);
    f.seconds(0.2);
    EXPECT_TRUE(f.logged("{Tovrin.Main.App.MyAds} Is not ready or no reason to initialize!"));
    EXPECT_EQ(f.ads().trackingNoticeStatus(), Status::Fetching);
    f.app().setEnabled(true);
    EXPECT_EQ(*f.requestInterstitial(), 1);
    EXPECT_FALSE(f.logged("MyAds was not preInitialized yet")) << "only from the fifth request on";
    // With 4 stored, the next request is the fifth. One request has been made already, so the four
    // below also reach five by plain counting, whether or not the stored number is read again.
    f.preferences.values["cntInt423"] = std::int64_t{4};
    for (int i = 0; i < 4; ++i) f.requestInterstitial();
    EXPECT_TRUE(f.logged("{Tovrin.Main.App.MyAds} MyAds was not preInitialized yet"));
    settle();
    EXPECT_EQ(f.ads().trackingNoticeStatus(), Status::EnabledSystem);
}

// One row of the start table: the first fields are what the app finds at launch, the others what
// it must have settled on one frame after the status leaves Fetching.
struct StartCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::optional<bool> systemAllows;   // nothing: the platform offers no request
    std::optional<std::int64_t> saved;  // "TrackingKey542534"
    const char* country;
    Status status;
    bool initialized;
    // True when the advert requests carry no extras, false when they carry npa=1. It has no effect
    // in rows that are not initialized, as the test returns before it is read.
    bool consent;
    // False in the rows where the system setting or the country decides, true where the decision
    // is the user's, saved or still to come.
    bool controlInteractable;
};

// ConsentFlow already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConsentStart : public ConsentFlow, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ConsentStart, SettlesAsTheSettingAnswerAndCountryDecide) {
    const StartCase& c = GetParam();
    countryIs(c.country);
    // This asks whether the row has a system answer, not what it is: a row with false enters the
    // branch too and makes the platform refuse.
    if (c.systemAllows) {
        f.advertisingId.offered = true;
        f.advertisingId.answerAtOnce = c.systemAllows;
    }
    if (c.saved) f.preferences.values["TrackingKey542534"] = *c.saved;
    f.launch();
    settle();
    f.frames(1);
    EXPECT_EQ(f.ads().trackingNoticeStatus(), c.status);
    EXPECT_EQ(f.ads().isInitialized(), c.initialized);
    EXPECT_EQ(f.ads().TrackingSettingsUIButton->interactable(), c.controlInteractable);
    EXPECT_FALSE(f.shell().consentWindow->activeSelf()) << "the window waits for an advert that needs it";
    // Until the consent is known the network must not be touched at all, not even to load. The
    // return skips the request checks, which need at least one request.
    if (!c.initialized) {
        EXPECT_TRUE(f.network.calls.empty());
        return;
    }
    EXPECT_EQ(f.network.count("initialize starfall-house"), 1);
    ASSERT_FALSE(f.network.requests.empty());
    for (const auto& request : f.network.requests) {
        using Extras = std::map<std::string, std::string>;
        // The maps are compared whole, so a missing npa and an unexpected extra entry both fail.
        const Extras expected = c.consent ? Extras{} : Extras{{"npa", "1"}};
        EXPECT_EQ(request.extras, expected);
    }
}

// The rows show which source wins. A saved 372189 in US gives Disabled, not EnabledSystem, so the
// answer comes before the country; a system refusal beats a saved 574386. The stored 12345 is
// neither answer, so FR decides and the user is asked, as with codes that are not two ASCII
// capitals.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentStart,
    ::testing::Values(
        StartCase{"OutsideTheList", {}, {}, "US", Status::EnabledSystem, true, true, false},
        StartCase{"TrackingForbiddenWinsOverASavedYes", false, 574386, "US", Status::DisabledSystem, true,
                  false, false},
        StartCase{"TrackingAllowedByTheSystem", true, {}, "US", Status::EnabledSystem, true, true, false},
        StartCase{"SavedRefusal", {}, 372189, "US", Status::Disabled, true, false, true},
        StartCase{"SavedConsent", {}, 574386, "DE", Status::Enabled, true, true, true},
        StartCase{
            "UnknownStoredValueCountsAsNoAnswer", {}, 12345, "FR", Status::FetchingUI, false, false, true},
        StartCase{"GreeceByItsIsoCode", {}, {}, "GR", Status::FetchingUI, false, false, true},
        StartCase{"NoCountryFoundAsksTheUser", {}, {}, "XX", Status::FetchingUI, false, false, true},
        StartCase{"LowerCaseIsNoCountry", {}, {}, "de", Status::FetchingUI, false, false, true},
        StartCase{
            "TwoBytesThatAreNoTextAreNoCountry", {}, {}, "\xff\xfe", Status::FetchingUI, false, false, true},
        StartCase{
            "OneLetterOfTwoBytesIsNoCountry", {}, {}, "\xc3\xa9", Status::FetchingUI, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentFlow, NoNetworkAtAllStillAsksTheUser) {
    f.settings.ipServices = {"http://127.0.0.1:9", "http://127.0.0.1:9", ""};
    f.launch();
    // The longer limit leaves room for retries. At the pace of the lookup tests, 1 + 3 + 10
    // seconds for three failures, two unreachable services take 28 of the 40 seconds.
    ASSERT_TRUE(f.runUntil([&] { return f.ads().trackingNoticeStatus() == Status::FetchingUI; }, 40));
    EXPECT_FALSE(f.ads().isInitialized());
}

// A new answer is saved at once, but the adapter is initialized once per start. The status
// therefore compares the answer with the running consent: a refusal against a running yes gives
// DisabledRestart, and going back to yes gives plain Enabled.
TEST_F(ConsentFlow, AChangedAnswerWaitsForTheNextStart) {
    countryIs("US");
    f.launch();
    settle();
    ASSERT_EQ(f.ads().trackingNoticeStatus(), Status::EnabledSystem);
    f.ads().ButtounShowGDPRWindow();
    EXPECT_TRUE(f.shell().consentWindow->activeSelf());
    f.ads().SetUserAnswerOnTracking(false);
    EXPECT_EQ(f.ads().trackingNoticeStatus(), Status::DisabledRestart);
    EXPECT_EQ(f.preferences.values.at("TrackingKey542534"), platform::PrefValue{372189});
    EXPECT_EQ(f.network.count("initialize starfall-house"), 1) << "the running adapter keeps its consent";
    f.ads().SetUserAnswerOnTracking(true);
    EXPECT_EQ(f.ads().trackingNoticeStatus(), Status::Enabled) << "the same as the running consent";
    // The refusal is given again because the yes above replaced the saved one, and the second
    // launch has to find 372189.
    f.ads().SetUserAnswerOnTracking(false);
    EXPECT_EQ(f.ads().trackingNoticeStatus(), Status::DisabledRestart);

    // Requests of the first run carried the old consent, so they are dropped before the app starts
    // again on the same preferences.
    f.network.requests.clear();
    f.launch();
    settle();
    EXPECT_EQ(f.ads().trackingNoticeStatus(), Status::Disabled);
    ASSERT_FALSE(f.network.requests.empty());
    EXPECT_EQ(f.network.requests.back().extras.at("npa"), "1");
}

TEST_F(ConsentFlow, TheBannerWaitsForInitialisationAndComesBackAfterTheWindow) {
    countryIs("US");
    f.launch();
    f.ads().ShowBanner();
    EXPECT_TRUE(f.logged("Befor show banner you should initiazize ADs"));
    settle();
    f.frames(1);
    // The early ShowBanner() is refused, not remembered: after initialisation the banner stays
    // hidden until it is asked for again. Hiding it for the window is different, as the answer
    // alone brings it back.
    EXPECT_FALSE(f.network.bannerVisible());
    f.ads().ShowBanner();
    EXPECT_TRUE(f.network.bannerVisible());
    f.ads().ButtounShowGDPRWindow();
    EXPECT_FALSE(f.network.bannerVisible());
    f.ads().SetUserAnswerOnTracking(true);
    EXPECT_TRUE(f.network.bannerVisible());
}

TEST_F(ConsentFlow, TheBannerShowsAsALevelStartsAndNotOnTheScreensBefore) {
    countryIs("US");
    f.launch();
    settle();
    scenes::registerScenes(f.h().world());
    f.h().world().loadSceneNow(GlobalConsts::SCENE_MAP_SELECT);
    f.frames(2);
    EXPECT_FALSE(f.network.bannerVisible());
    scenes::startLevel(f.h().world(), 1);
    f.frames(1);
    EXPECT_TRUE(f.network.bannerVisible());
    EXPECT_EQ(f.network.count("banner.show"), 1);
}

TEST_F(ConsentFlow, TheRequestCounterOutlivesTheProcess) {
    countryIs("US");
    // Four requests from an earlier run make the first one here the fifth, so it shows an advert
    // straight away and stores 5.
    f.preferences.values["cntInt423"] = std::int64_t{4};
    f.launch();
    settle();
    f.frames(2);
    EXPECT_EQ(*f.requestInterstitial(), 1);
    EXPECT_EQ(f.network.count("interstitial.show"), 1);
    EXPECT_EQ(f.preferences.values.at("cntInt423"), platform::PrefValue{std::int64_t{5}});
}

TEST_F(ConsentFlow, WithoutConsentEveryRequestAsksForNonPersonalisedAdverts) {
    countryIs("US");
    f.preferences.values["TrackingKey542534"] = std::int64_t{372189};
    f.preferences.values["cntInt423"] = std::int64_t{10};
    f.launch();
    settle();
    f.frames(2);
    f.requestInterstitial();
    f.frames(1);
    f.network.closeInterstitial();
    f.frames(2);
    EXPECT_EQ(f.network.count("interstitial.load npa=1"), 2) << "the next one is loaded after the close";
    EXPECT_EQ(f.network.count("banner.load npa=1"), 1);
    // count() tells the plain load from the one with npa=1, so this zero proves that no
    // interstitial was loaded without the mark.
    EXPECT_EQ(f.network.count("interstitial.load"), 0);
}

TEST_F(ConsentFlow, ThePlayerAnswersWithTheWindowsButtons) {
    countryIs("DE");
    f.launch();
    settle();
    app::openPrivacyPanel(f.h().world());
    f.frames(1);
    const auto status = [&] { return f.ads().TrackingStatusNotice->text(); };
    EXPECT_EQ(status(), "Checking your privacy settings…");
    // A press needs a frame while it is held and then a release. The 12 frames after it are 0.2
    // seconds at 60 frames a second.
    auto pressOn = [&](engine::GameObject* button) {
        f.h().pressAt(button->worldPosition().xy());
        f.frames(1);
        f.h().input.release();
        f.frames(12);
    };
    pressOn(&f.ads().TrackingSettingsUIButton->gameObject());
    ASSERT_TRUE(f.shell().consentWindow->activeSelf());
    pressOn(f.shell().consentWindow->findChild("refuse"));
    EXPECT_FALSE(f.shell().consentWindow->activeSelf());
    EXPECT_TRUE(f.ads().isInitialized());
    EXPECT_EQ(f.ads().trackingNoticeStatus(), Status::Disabled);
    EXPECT_EQ(status(), "Personalised ads are off");
    EXPECT_TRUE(f.shell().privacyPanel->activeSelf());
    // Refusing closes the consent window but leaves the privacy panel beneath it open; the back
    // key then closes that.
    f.h().input.back();
    f.frames(1);
    EXPECT_FALSE(f.shell().privacyPanel->activeSelf());
}

}  // namespace
}  // namespace app_test
