// The system's tracking setting through the advertising-identifier request: answers, late and none.
#include <gtest/gtest.h>

#include "app/SystemAdsSettingsService.hpp"
#include "app_fixture.hpp"

namespace app_test {
namespace {

using Tovrin::Main::App::SystemAdsSettingsService;
using Tovrin::Main::App::TrackingEnabledStatuses;

// Each test drives its own service object by hand: run() starts its routine, the fake
// advertisingId supplies the answer, and finish() reads the outcome from the log.
class SystemSetting : public ::testing::Test {
protected:
    void SetUp() override {
        // The preference must be stored before launch(), so that the app finds it on starting.
        f.preferences.values["TrackingKey542534"] = std::int64_t{574386};
        f.launch();
        // The app's own consent settles first, on a platform without the request.
        ASSERT_TRUE(f.runUntil([&] { return f.ads().isInitialized(); }));
        // The request is offered only now, and the counter and log are emptied, so the tests see
        // nothing left over from the launch.
        f.advertisingId.offered = true;
        f.advertisingId.requests = 0;
        f.h().log.lines.clear();
        service = std::make_unique<SystemAdsSettingsService>(f.h().world());
    }
    void run() { f.ads().start("test system setting", service->GetSystemAdsSettings()); }
    // Returns the first outcome line in the log, or an empty string if there is none yet. A test
    // that runs the service twice must clear the log in between, or it would read the first
    // outcome again.
    std::string finish() {
        for (const auto& line : f.h().log.lines)
            if (line.second.find("SystemSettingsRecieved: ") != std::string::npos) return line.second;
        return "";
    }
    const std::string tag = SystemAdsSettingsService::Tag;
    AppFixture f;
    // Declared after f, so the service is destroyed before the fixture whose world it was given.
    std::unique_ptr<SystemAdsSettingsService> service;
};

TEST_F(SystemSetting, AnAnswerWithinTheFirstSecond) {
    run();
    EXPECT_TRUE(service->IsWorking());
    f.seconds(0.5);
    f.advertisingId.answer("38400000-8cf0-11bd-b23e-10b96e40000d", true, "");
    // The answer itself ends the working state. The outcome line is looked for later, at 0.5 + 0.6
    // = 1.1 s, once the first second is over.
    EXPECT_FALSE(service->IsWorking());
    f.seconds(0.6);
    EXPECT_EQ(service->ParamSystemTrackingEnabled(), TrackingEnabledStatuses::enabled);
    EXPECT_EQ(finish(), tag + " SystemSettingsRecieved: enabled; _systemSettingsERROR: *ErrorIsEmpty*");
    EXPECT_TRUE(f.logged(tag + " advertisingId 38400000-8cf0-11bd-b23e-10b96e40000d True "));
}

TEST_F(SystemSetting, ForbiddenTrackingAndAnAbsentErrorText) {
    run();
    // A missing error text is reported as *ErrorIsNull*, unlike the empty text of the test above,
    // which gives *ErrorIsEmpty*.
    f.advertisingId.answer("", false, std::nullopt);
    f.seconds(1.1);
    EXPECT_EQ(service->ParamSystemTrackingEnabled(), TrackingEnabledStatuses::disabled);
    EXPECT_EQ(finish(), tag + " SystemSettingsRecieved: disabled; _systemSettingsERROR: *ErrorIsNull*");
}

TEST_F(SystemSetting, NoAnswerGivesUpAfterMoreThanThreeSeconds) {
    run();
    f.seconds(2.9);
    EXPECT_TRUE(service->IsWorking());
    // Working at 2.9 s and finished within 1.2 s more puts the end between 2.9 and 4.1 s.
    EXPECT_TRUE(f.runUntil([&] { return !service->IsWorking(); }, 1.2));
    EXPECT_EQ(finish(), tag + " SystemSettingsRecieved: unknown; _systemSettingsERROR: *TimeExceed*");
    EXPECT_GE(f.countLogged(tag + " Recieving system settings..."), 3);
    // The outcome line has already been written as unknown; the late answer still changes the
    // value that the service reports.
    f.advertisingId.answer("late", true, "");
    EXPECT_EQ(service->ParamSystemTrackingEnabled(), TrackingEnabledStatuses::enabled)
        << "a late answer still counts";
}

TEST_F(SystemSetting, APlatformWithoutTheRequestEndsAtOnce) {
    f.advertisingId.offered = false;
    run();
    // Checked without advancing a frame, so the routine must finish inside start().
    EXPECT_FALSE(service->IsWorking());
    EXPECT_EQ(finish(), tag + " SystemSettingsRecieved: unknown; _systemSettingsERROR: *NoCallBack*");
}

TEST_F(SystemSetting, ASecondRunAfterAnAnswerAsksNothing) {
    f.advertisingId.answerAtOnce = true;
    run();
    EXPECT_EQ(f.advertisingId.requests, 1);
    EXPECT_EQ(finish(), tag + " SystemSettingsRecieved: enabled; _systemSettingsERROR: *ErrorIsEmpty*");
    f.h().log.lines.clear();
    // The second run sends no request, so the counter stays at 1. It keeps the status from the
    // first answer, but reports *CantReceive* as its error.
    run();
    EXPECT_EQ(f.advertisingId.requests, 1);
    EXPECT_EQ(finish(), tag + " SystemSettingsRecieved: enabled; _systemSettingsERROR: *CantReceive*");
}

TEST_F(SystemSetting, TheOutcomeGoesToAnalytics) {
    f.advertisingId.answerAtOnce = false;
    run();
    const auto lines = f.finishAndReadAnalytics();
    // Whole lines are compared, so the order of the keys and the spacing of the JSON count too.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "{\"event\": \"" + tag +
                            "\", \"params\": {\"SystemEnabled\": \"disabled\", "
                            "\"SystemError\": \"*ErrorIsEmpty*\"}}"),
              lines.end());
}

}  // namespace
}  // namespace app_test
