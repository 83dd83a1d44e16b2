// A headless app shell on real HTTP, real files and the scripted ad SDK, with process restarts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MyAds.hpp"
#include "app/MyApp.hpp"
#include "app/app_shell.hpp"
#include "common/curl_http_client.hpp"
#include "common/file_resource_loader.hpp"
#include "common/json_lines_analytics.hpp"
#include "common/table_localization.hpp"
#include "headless/headless.hpp"
#include "headless/scripted_ads.hpp"
#include "test_support.hpp"

namespace app_test {

using Tovrin::Main::App::MyAds;
using Tovrin::Main::App::MyApp;
using Status = MyAds::trackingStatuses;

// The real client, waited for at each poll: a fetch then takes no game time, so tests step time exactly.
class SettledHttp : public platform::HttpClient {
public:
    explicit SettledHttp(platform::HttpClient& inner) : inner_(inner) {}
    platform::HttpRequestId get(const platform::HttpRequest& r) override { return inner_.get(r); }
    std::optional<platform::HttpResult> poll(platform::HttpRequestId id) override;
    void cancel(platform::HttpRequestId id) override { inner_.cancel(id); }

private:
    platform::HttpClient& inner_;
};

class AppFixture {
public:
    AppFixture();
    ~AppFixture();

    // A new process, that is a new world, on the same preference store, analytics file and services.
    void launch();
    headless::Headless& h() { return *h_; }
    MyAds& ads() { return *shell_.ads; }
    MyApp& app() { return *shell_.app; }
    const app::AppShell& shell() const { return shell_; }

    // Each frame the SDK's events are delivered first, as the SDK does between frames.
    void frames(int n);
    void seconds(double s);
    // Steps frames until done() holds or the game time runs out; false when it ran out.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 60);
    // Makes an interstitial request; the count is of the calls of its callback, now and later.
    std::shared_ptr<int> requestInterstitial();

    bool logged(const std::string& part) const { return h_->log.contains(part); }
    int countLogged(const std::string& part) const;
    // Ends the process and hands back the analytics file's lines.
    std::vector<std::string> finishAndReadAnalytics();

    TempFolder folder;
    headless::ScriptedAdNetwork network;
    headless::ScriptedAdvertisingId advertisingId;
    CurlHttpClient curl;
    SettledHttp http{curl};
    platform::AppSettings settings;
    headless::MemoryPreferences preferences;
    platform::HttpClient* httpClient = &http;  // the raw client for tests that watch frames pass
    platform::AndroidBridge* android = nullptr;
    platform::Clipboard* clipboard = nullptr;

private:
    std::unique_ptr<FileResourceLoader> resources_;
    std::unique_ptr<TableLocalization> texts_;
    std::unique_ptr<JsonLinesAnalytics> analytics_;
    headless::RecordingLog analyticsErrors_;
    std::unique_ptr<headless::Headless> h_;
    app::AppShell shell_;
};

}  // namespace app_test
