// The desktop offers no advertising identifier, so the system tracking lookup ends at once there.
#include "desktop_app_shell.hpp"

#include <SDL.h>

#include "common/app_settings.hpp"
#include "common/user_data_folder.hpp"

namespace sdl2 {
namespace {

// Null means no ad network at all, and services() then passes on a null ads pointer. An unknown
// value only earns the warning and counts as unset, so "no" still gives adverts that load.
std::unique_ptr<HouseAds> makeHouseAds(platform::LogSink& log, const platform::Localization& texts) {
    const std::string mode = environment("STARFALL_ADS").value_or("");
    if (mode == "off") return nullptr;
    if (!mode.empty() && mode != "fail")
        log.write(platform::LogLevel::Warning, "STARFALL_ADS is 'off', 'fail' or unset, not '" + mode + "'");
    return std::make_unique<HouseAds>(mode == "fail", log, &texts);
}

}  // namespace

// Members are built in the order the class declares them, not the order written here. The house
// adverts keep the address of the text tables, so texts_ must stay declared before houseAds_.
DesktopAppShell::DesktopAppShell(platform::ResourceLoader& resources, platform::LogSink& log,
                                 bool developmentBuild)
    : settings_(readAppSettings(settingsFile(), log)),
      analytics_(userDataFolder() / "analytics.jsonl", log, developmentBuild ? &log : nullptr),
      texts_(resources, systemLanguage(), log),
      houseAds_(makeHouseAds(log, texts_)) {}

// The pointers lead into this object, which must outlive their users.
platform::AppShellServices DesktopAppShell::services() {
    platform::AppShellServices s;
    s.ads = houseAds_.get();
    s.http = &http_;
    s.analytics = &analytics_;
    s.localization = &texts_;
    s.clipboard = &clipboard_;
    s.settings = &settings_;
    return s;
}

bool DesktopAppShell::Clipboard::setText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace sdl2
