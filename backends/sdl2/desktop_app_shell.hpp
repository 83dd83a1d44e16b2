// The app shell's services on the desktop and in the browser: real HTTP (libcurl, or the page's fetch), the
// settings file, the analytics file, the text tables, the clipboard, and the house adverts unless
// STARFALL_ADS switches them off.
#pragma once

#include <memory>

#include "common/json_lines_analytics.hpp"
#include "common/table_localization.hpp"
#include "house_ads.hpp"
#include "platform/app_shell.hpp"
#ifdef __EMSCRIPTEN__
#include "web/fetch_http_client.hpp"
#else
#include "common/curl_http_client.hpp"
#endif

namespace sdl2 {

class DesktopAppShell {
public:
    // STARFALL_ADS=off: no ad network; STARFALL_ADS=fail: every advert fails to load.
    DesktopAppShell(platform::ResourceLoader& resources, platform::LogSink& log, bool developmentBuild);

    platform::AppShellServices services();
    HouseAds* houseAds() { return houseAds_.get(); }

private:
    class Clipboard : public platform::Clipboard {
    public:
        bool setText(const std::string& text) override;
    };

    platform::AppSettings settings_;
#ifdef __EMSCRIPTEN__
    web::FetchHttpClient http_;
#else
    CurlHttpClient http_;
#endif
    JsonLinesAnalytics analytics_;
    TableLocalization texts_;
    Clipboard clipboard_;
    std::unique_ptr<HouseAds> houseAds_;
};

}  // namespace sdl2
