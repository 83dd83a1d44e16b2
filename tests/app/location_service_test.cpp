// The country lookup over real HTTP on loopback: answers, retries, bounds and the secret access key.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/LocationService.hpp"
#include "app_fixture.hpp"
#include "common/app_settings.hpp"
#include "loopback_server.hpp"

namespace app_test {
namespace {

using Tovrin::Main::App::LocationService;

// Has the shape that the settings reader accepts, 32 characters from 0-9 and a-f, so service 3 can
// be asked with it.
const std::string kKey = "0123456789abcdef0123456789abcdef";

// A lookup run by a sequence on the ads object, on a started app whose own consent is already saved.
class Lookup : public ::testing::Test {
protected:
    // The saved consent settles the app without a country, so the requests that a test's server
    // counts come from the test's own lookup. The service is made after the launch because it
    // needs the running world.
    void SetUp() override {
        f.preferences.values["TrackingKey542534"] = std::int64_t{574386};
        f.launch();
        f.frames(1);
        service = std::make_unique<LocationService>(f.h().world());
    }
    // The three services share one server and are told apart by path: "/" is service 1, "/country"
    // service 2 and "/check?..." service 3. The settings are changed after the launch, and the
    // lookups still use them.
    void serve(LoopbackServer::Handler handler) {
        server = std::make_unique<LoopbackServer>(std::move(handler));
        f.settings.ipServices = {server->base(), server->base(), server->base()};
        f.settings.ipAccessKey = kKey;
    }
    // Runs the lookup to its end; false when it is still running after maxSeconds.
    bool lookup(int serviceNumber, double maxSeconds = 30) {
        // The sequence runs at once up to its first wait; runUntil() then plays frames until the
        // service is idle. The 3 is the number of attempts.
        f.ads().start("test lookup", service->GetIpCountry(serviceNumber, 3));
        return f.runUntil([&] { return !service->IsWorking(); }, maxSeconds);
    }
    // The last lookup's finishing line for the service.
    std::string finishLine(int n) {
        // Searches from the newest line back, so an earlier lookup of the same service is not
        // picked up. The number directly after "Country" keeps "CountryError1=" from matching.
        // Without a finishing line the result is empty.
        const auto& lines = f.h().log.lines;
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->second.find(" Country" + std::to_string(n) + "=") != std::string::npos) return it->second;
        return "";
    }

    // Destroyed in reverse order: the service goes first, then the server, and last the app whose
    // world the service was built on.
    AppFixture f;
    std::unique_ptr<LoopbackServer> server;
    std::unique_ptr<LocationService> service;
};

struct AnswerCase {
    const char* name;
    int serviceNumber;
    // A std::string, not a char pointer, because one body holds a NUL byte.
    std::string body;
    // What Location() returns in the end. A rejected code is still kept here, such as "USA"; an
    // empty one is replaced by its error text.
    std::string location;
    bool inList;
    std::string error;
    // One when a code could be taken from the answer, even if it is then rejected; three when the
    // page or the XML could not be read, as just that is retried.
    std::size_t attempts;
};

class LookupAnswers : public Lookup, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(LookupAnswers, ExtractValidateAndReport) {
    const AnswerCase& c = GetParam();
    serve([body = c.body](const std::string&) { return LoopbackServer::answer(body); });
    ASSERT_TRUE(lookup(c.serviceNumber));
    EXPECT_EQ(service->Location(), c.location);
    EXPECT_EQ(service->IsInEU(), c.inList);
    EXPECT_EQ(server->targets().size(), c.attempts);
    const std::string n = std::to_string(c.serviceNumber);
    // For the body "USA\n" from service 2 the line ends in "Country2=USA; chars=3;
    // CountryError2=*ErrorCountryNo2Chars*". The length counts bytes, so the single letter of two
    // bytes gives chars=2.
    EXPECT_EQ(finishLine(c.serviceNumber), LocationService::Tag + " Country" + n + "=" + c.location +
                                               "; chars=" + std::to_string(c.location.size()) +
                                               "; CountryError" + n + "=" + c.error);
}

// XX has the right form, two capitals, and is still an error of its own. The NUL row passes
// explicit lengths, because a string built from the bare literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupAnswers,
    ::testing::Values(
        AnswerCase{"FirstServicePage", 1, "203.0.113.7<br>DE<br>Germany", "DE", true, "*NoError*", 1},
        AnswerCase{"SecondServiceLine", 2, "US\n", "US", false, "*NoError*", 1},
        AnswerCase{"ThirdServiceXml", 3, "<result><country_code>FR</country_code></result>", "FR", true,
                   "*NoError*", 1},
        AnswerCase{"UnknownCountry", 2, "XX\n", "XX", false, "*ErrorCountryXX*", 1},
        AnswerCase{"ThreeLetters", 2, "USA\n", "USA", false, "*ErrorCountryNo2Chars*", 1},
        AnswerCase{"EmptyCode", 2, "\n", "*ErrorCountryIsEmpty*", false, "*ErrorCountryIsEmpty*", 1},
        // Two bytes are not yet a country: only two ASCII capitals are.
        AnswerCase{"TwoBytesNotText", 2, "\xff\xfe\n", "\xff\xfe", false, "*ErrorCountryNo2Chars*", 1},
        AnswerCase{"LetterAndNul", 2, std::string("D\0\n", 3), std::string("D\0", 2), false,
                   "*ErrorCountryNo2Chars*", 1},
        AnswerCase{"LowerCase", 1, "203.0.113.7<br>de<br>", "de", false, "*ErrorCountryNo2Chars*", 1},
        AnswerCase{"OneLetterOfTwoBytes", 2, "\xc3\xa9\n", "\xc3\xa9", false, "*ErrorCountryNo2Chars*", 1},
        AnswerCase{"OneFieldPageIsRetried", 1, "203.0.113.7", "*InitialValue*", false,
                   "the answer has fewer than two fields", 3},
        AnswerCase{"BadXmlIsRetried", 3, "<result><country_code>", "*InitialValue*", false,
                   "the answer is not XML: Start-end tags mismatch", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lookup, WithoutNetworkThreeAttemptsOneThreeAndTenSecondsApart) {
    f.settings.ipServices = {"http://127.0.0.1:9", "", ""};
    f.ads().start("test lookup", service->GetIpCountry(1, 3));
    auto connecting = [&] { return f.countLogged(" Connecting to location service http://127.0.0.1:9"); };
    auto failures = [&] { return f.countLogged("location request failed"); };
    // Each pair is the seconds to advance and the failures logged by then. The checks fall at
    // 0.95, 1.05, 3.95, 4.05, 13.95 and 14.05 seconds, just before and after the expected 1, 4 and
    // 14. Each failure is thus reported after its wait, and the lookup ends with the third.
    const std::vector<std::pair<double, int>> timeline = {{0.95, 0}, {0.1, 1}, {2.9, 1},
                                                          {0.1, 2},  {9.9, 2}, {0.1, 3}};
    // No frame has run yet, so the first connection is announced inside start() itself.
    EXPECT_EQ(connecting(), 1);
    for (const auto& [seconds, failed] : timeline) {
        f.seconds(seconds);
        EXPECT_EQ(failures(), failed) << "at " << f.h().world().time().time << " s";
    }
    EXPECT_FALSE(service->IsWorking());
    EXPECT_EQ(connecting(), 3);
    EXPECT_EQ(service->Location(), "*InitialValue*");
    EXPECT_NE(finishLine(1).find("CountryError1=Failed to connect to 127.0.0.1 port 9"), std::string::npos)
        << finishLine(1);
}

TEST_F(Lookup, ALookupAfterASuccessEndsAtOnce) {
    serve([](const std::string&) { return LoopbackServer::answer("DE\n"); });
    ASSERT_TRUE(lookup(2));
    const auto lines = f.h().log.lines.size();
    // A finished success blocks the object for other services too: service 1 is asked for here
    // after service 2 answered. The sequence ends inside start(), with one log line and no
    // request.
    f.ads().start("again", service->GetIpCountry(1, 3));
    EXPECT_FALSE(service->IsWorking());
    ASSERT_EQ(f.h().log.lines.size(), lines + 1);
    EXPECT_EQ(f.h().log.lines.back().second,
              LocationService::Tag + " already getting (or have got) ip country");
    EXPECT_EQ(server->targets().size(), 1u);
}

TEST_F(Lookup, AnUnknownServiceHasNoServer) {
    serve([](const std::string&) { return LoopbackServer::answer("DE\n"); });
    ASSERT_TRUE(lookup(7));
    EXPECT_TRUE(f.logged(LocationService::Tag + " no server !!!"));
    // A missing address is treated like a failed request and tried three times. The same text then
    // stands in the finishing line, which makes four.
    EXPECT_EQ(f.countLogged("no address is set for service 7"), 4) << "three failures and the finish";
    EXPECT_TRUE(server->targets().empty());
}

TEST_F(Lookup, AServerThatNeverAnswersOrNeverStopsIsCutOff) {
    f.settings.ipTotalTimeoutMs = 300;
    // Service 1 asks for "/" and gets silence, so the 300 ms limit ends it. Service 2 gets an
    // endless body, which has to hit the size limit before the time limit.
    serve([](const std::string& target) {
        return LoopbackServer::hold(target == "/" ? LoopbackServer::Reply::Kind::Silent
                                                  : LoopbackServer::Reply::Kind::Endless);
    });
    ASSERT_TRUE(lookup(1, 20));
    EXPECT_NE(finishLine(1).find("CountryError1=Operation timed out after"), std::string::npos)
        << finishLine(1);
    service = std::make_unique<LocationService>(f.h().world());
    ASSERT_TRUE(lookup(2, 20));
    EXPECT_NE(finishLine(2).find("CountryError2=the answer is longer than 16384 bytes"), std::string::npos)
        << finishLine(2);
}

TEST_F(Lookup, RedirectsAreFewAndStayOnTheWeb) {
    // "/country" leads through "/hop1" ... "/hopN" to the answer; "/file" leads off the web.
    int hops = 0;
    // The handler holds a reference to hops, so the test can lengthen the chain between lookups
    // without a new server.
    serve([&hops](const std::string& target) {
        if (target == "/")
            return LoopbackServer::Reply{LoopbackServer::Reply::Kind::Answer, 302, "",
                                         "file:///etc/hostname"};
        // "/country" is step 0 and "/hop2" gives 2, the digits after the four characters of
        // "/hop". Each step redirects to the next until it equals hops, which answers DE.
        const int at = target == "/country" ? 0 : std::stoi(target.substr(4));
        if (at == hops) return LoopbackServer::answer("DE\n");
        return LoopbackServer::Reply{LoopbackServer::Reply::Kind::Answer, 302, "",
                                     "/hop" + std::to_string(at + 1)};
    });
    // Three redirects, /country to /hop1, /hop2 and /hop3, are just within the limit; the chain of
    // four below is one too many.
    hops = 3;
    ASSERT_TRUE(lookup(2));
    EXPECT_EQ(service->Location(), "DE");
    hops = 4;
    // The lookup before succeeded, and such an object takes no further lookup, so a new one is
    // needed.
    service = std::make_unique<LocationService>(f.h().world());
    ASSERT_TRUE(lookup(2));
    EXPECT_NE(finishLine(2).find("CountryError2=Maximum (3) redirects followed"), std::string::npos)
        << finishLine(2);
    service = std::make_unique<LocationService>(f.h().world());
    ASSERT_TRUE(lookup(1));
    EXPECT_NE(finishLine(1).find("CountryError1=Protocol \"file\" not supported"), std::string::npos)
        << finishLine(1);
}

TEST_F(Lookup, TheFrameGoesOnWhileAFetchIsUnderWay) {
    serve([](const std::string&) { return LoopbackServer::hold(LoopbackServer::Reply::Kind::Silent); });
    // The client is set before a second launch so that the new app starts with it. That launch
    // makes a new world, so the service from SetUp() is replaced as well.
    f.httpClient = &f.curl;
    f.launch();
    f.frames(1);
    service = std::make_unique<LocationService>(f.h().world());
    f.ads().start("test lookup", service->GetIpCountry(2, 1));
    const auto before = f.h().world().time().frameCount;
    // lookup() would wait for the end, so the sequence is started by hand. Two seconds must give
    // exactly 120 frames; a fetch that held up the frame would break the count or hang.
    f.seconds(2);
    EXPECT_EQ(f.h().world().time().frameCount, before + 120);
    EXPECT_TRUE(service->IsWorking()) << "the fetch is still held by the server";
}

TEST_F(Lookup, TheAccessKeyNeverLeavesTheProcess) {
    const std::string key = kKey;
    // The server repeats the key in its answer, so an error that quoted the body would carry it
    // into the log. There is no country code in it, which is why three requests arrive.
    serve([key](const std::string&) {
        return LoopbackServer::answer("<result><error>bad key " + key + "</error></result>");
    });
    ASSERT_TRUE(lookup(3));
    ASSERT_EQ(server->targets().size(), 3u);
    EXPECT_EQ(server->targets()[0], "/check?access_key=" + key + "&output=xml&fields=country_code");
    // The mask is eight stars for a key of 32 characters, so it does not give the length away.
    EXPECT_TRUE(f.logged("Connecting to location service " + server->base() +
                         "/check?access_key=********&output=xml&fields=country_code"));
    for (const auto& line : f.h().log.lines)
        EXPECT_EQ(line.second.find(key), std::string::npos) << line.second;
    for (const auto& line : f.finishAndReadAnalytics()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

// A key in the wrong shape is refused where the settings are read: service 3 is never asked with it, and
// what the other services answer is reported as it is, even where it reads like the key.
TEST_F(Lookup, AMalformedKeySkipsTheThirdServiceAndMasksNothingElse) {
    TempFolder config;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read.
    std::ofstream(config.path() / "settings.ini") << "ip_access_key = DE\n";
    headless::RecordingLog settingsLog;
    const platform::AppSettings read = readAppSettings(config.path() / "settings.ini", settingsLog);
    ASSERT_TRUE(
        settingsLog.contains("settings.ini: the IP-location access key is not 32 lowercase hexadecimal "
                             "characters; it is not used, and service 3 is skipped"));
    serve([](const std::string&) { return LoopbackServer::answer("DE\n"); });
    // Has to follow serve(), which sets the well-formed key again.
    f.settings.ipAccessKey = read.ipAccessKey;
    ASSERT_TRUE(lookup(3));
    EXPECT_TRUE(server->targets().empty());
    EXPECT_TRUE(f.logged("no usable access key is set for service 3 in settings.ini; service 3 is skipped"));
    // Nothing was asked, so the location keeps its initial text, whose 14 characters are the
    // chars=14.
    EXPECT_EQ(finishLine(3), LocationService::Tag +
                                 " Country3=*InitialValue*; chars=14; CountryError3=no usable "
                                 "access key is set for service 3 in settings.ini");
    // A failed lookup leaves the object free for another one. The answer DE equals the refused key
    // and must still appear in clear, in the log and in the analytics.
    ASSERT_TRUE(lookup(2));
    EXPECT_EQ(finishLine(2), LocationService::Tag + " Country2=DE; chars=2; CountryError2=*NoError*");
    const auto events = f.finishAndReadAnalytics();
    EXPECT_NE(
        std::find(events.begin(), events.end(),
                  "{\"event\": \"{Tovrin.Main.App.LocationService}\", \"params\": {\"Country2\": \"DE\", "
                  "\"CountryError2\": \"*NoError*\"}}"),
        events.end());
}

}  // namespace
}  // namespace app_test
