// The consent settles in order (system setting, saved answer, IP country, the user) before adverts start.
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "loopback_server.hpp"

namespace app_test {
namespace {

class ConsentFlow : public ::testing::Test {
protected:
    // Service 1 answers its "<br>" page and service 2 the bare code, both with the given country.
    void countryIs(const std::string& code) {
        server_ = std::make_unique<LoopbackServer>([code](const std::string& target) {
            return LoopbackServer::answer(target == "/country" ? code + "\n" : "203.0.113.7<br>" + code + "<br>Europe");
        });
        f.settings.ipServices = {server_->base(), server_->base(), ""};
    }
    void settle() {
        ASSERT_TRUE(f.runUntil([&] { return f.ads().TrackingNoticeStatus() != Status::Fetching; }));
    }

    AppFixture f;
    std::unique_ptr<LoopbackServer> server_;
};

TEST_F(ConsentFlow, FreshInstallInAListedCountryAsksAtTheFifthInterstitial) {
    countryIs("DE");
    f.launch();
    EXPECT_EQ(f.ads().TrackingNoticeStatus(), Status::Fetching);
    settle();
    EXPECT_EQ(f.ads().TrackingNoticeStatus(), Status::FetchingUI);
    EXPECT_FALSE(f.ads().IsInitialized());
    for (int request = 1; request <= 4; ++request) {
        EXPECT_EQ(*f.requestInterstitial(), 1) << "request " << request;
        EXPECT_FALSE(f.shell().consentWindow->activeSelf());
    }
    auto fifth = f.requestInterstitial();
    EXPECT_TRUE(f.shell().consentWindow->activeSelf());
    f.seconds(1);
    EXPECT_EQ(*fifth, 0) << "the callback waits for the answer";
    f.ads().SetUserAnswerOnTracking(true);
    f.frames(2);
    EXPECT_EQ(*fifth, 1);
    EXPECT_FALSE(f.shell().consentWindow->activeSelf());
    EXPECT_TRUE(f.ads().IsInitialized());
    EXPECT_EQ(f.ads().TrackingNoticeStatus(), Status::Enabled);
    EXPECT_EQ(f.preferences.values.at("TrackingKey542534"), platform::PrefValue{574386});
    EXPECT_EQ(f.network.count("interstitial.show"), 0);
    f.frames(1);
    EXPECT_EQ(*f.requestInterstitial(), 1);
    EXPECT_EQ(f.network.count("interstitial.show"), 1);
    EXPECT_TRUE(f.network.interstitialShowing());
}

}  // namespace
}  // namespace app_test
