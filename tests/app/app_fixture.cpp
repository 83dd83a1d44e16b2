// Each launch is a fresh world, which holds the process-wide fields, on the same stores.
#include "app_fixture.hpp"

#include <chrono>
#include <fstream>
#include <thread>

namespace app_test {

std::optional<platform::HttpResult> SettledHttp::poll(platform::HttpRequestId id) {
    // There is no time limit: the loop blocks the test until the inner client gives a result, and
    // the short sleep keeps it from spinning.
    while (true) {
        if (auto r = inner_.poll(id)) return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

AppFixture::AppFixture()
    : resources_(std::make_unique<FileResourceLoader>(
          findResourceFolder({}, {STARFALL_RESOURCE_DIR}).value_or(STARFALL_RESOURCE_DIR))) {
    advertisingId.offered = false;
}

// The world goes first, while the network, preferences, analytics and texts it holds pointers to
// still exist.
AppFixture::~AppFixture() { h_.reset(); }

void AppFixture::launch() {
    // The old world must end before analytics_ and texts_ are replaced below, since it was given
    // raw pointers to both.
    h_.reset();
    analytics_ = std::make_unique<JsonLinesAnalytics>(folder.path() / "analytics.jsonl", analyticsErrors_);
    headless::Options options;
    options.preferences = &preferences;
    texts_ = std::make_unique<TableLocalization>(*resources_, "en", analyticsErrors_);
    options.appShell.ads = &network;
    options.appShell.advertisingId = &advertisingId;
    options.appShell.http = httpClient;
    options.appShell.analytics = analytics_.get();
    options.appShell.localization = texts_.get();
    options.appShell.android = android;
    options.appShell.clipboard = clipboard;
    options.appShell.settings = &settings;
    h_ = std::make_unique<headless::Headless>(options);
    shell_ = app::spawnAppShell(h_->world());
}

void AppFixture::frames(int n) {
    for (int i = 0; i < n; ++i) {
        network.deliver();
        h_->run(1);
    }
}

// Sixty frames make a second, and the half rounds to the nearest frame: 3 s gives 180, and 0.02 s
// gives 1.2 + 0.5, cut to 1.
void AppFixture::seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

bool AppFixture::runUntil(const std::function<bool()>& done, double maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
        if (done()) return true;
        frames(1);
    }
    // The last frame may have fulfilled the condition, so it is asked once more. With the default
    // 60 s that is after 3600 frames.
    return done();
}

std::shared_ptr<int> AppFixture::requestInterstitial() {
    auto calls = std::make_shared<int>(0);
    // The callback holds its own share of the counter, so a call that comes after the test has
    // dropped the pointer still has somewhere to count.
    ads().ShowInterstitial([calls] { ++*calls; });
    return calls;
}

int AppFixture::countLogged(const std::string& part) const {
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const auto& line : h_->log.lines) n += line.second.find(part) != std::string::npos ? 1 : 0;
    return n;
}

std::vector<std::string> AppFixture::finishAndReadAnalytics() {
    // The world ends before the analytics it writes to, and the writer is gone before its file is
    // read. Until the next launch() there is no world, so h() and the log helpers must not be
    // used.
    h_.reset();
    analytics_.reset();
    std::ifstream in(folder.path() / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace app_test
