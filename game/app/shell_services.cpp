// Missing services read as defaults, untranslated terms show as themselves, events go nowhere.
#include "app/shell_services.hpp"

#include "app/MySource.hpp"
#include "engine/log.hpp"
#include "platform/localization.hpp"

namespace Tovrin::Main::App {

// Reads the platform's services through world.appShell() at each call and keeps no copy of those
// pointers, any of which may be null. The link and ad id getters go through settings(), which
// hands out a reference, either to the configured settings or to one static default object, while
// the getters return strings of their own.
const platform::AppSettings& settings(engine::World& world) {
    static const platform::AppSettings defaults;
    const auto* configured = world.appShell().settings;
    return configured ? *configured : defaults;
}

std::string localized(engine::World& world, const std::string& term) {
    const auto* localization = world.appShell().localization;
    if (!localization) return term;
    // A missing translation is logged at each lookup, so text fetched every frame would repeat the
    // warning every frame.
    if (auto text = localization->translate(term)) return *text;
    engine::log::warning("No translation of '", term, "'");
    return term;
}

std::string localized(engine::World& world, const std::string& term, const std::string& value) {
    std::string text = localized(world, term);
    // Replaces the first "{0}" and no later one: "Level {0}" with "7" gives "Level 7". A text
    // without the mark comes back without the value.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

void sendEvent(engine::World& world, const std::string& name, const platform::AnalyticsParams& params) {
    if (auto* analytics = world.appShell().analytics) analytics->send(name, params);
}

std::string MySource::ApplicationLink(engine::World& world) { return settings(world).applicationLink; }
std::string MySource::StoreLink(engine::World& world) { return settings(world).storeLink; }
std::string MySource::PolicyLink(engine::World& world) { return settings(world).policyLink; }
std::string MySource::AdmobAppId(engine::World& world) { return settings(world).adAppId; }
std::string MySource::AdUnitIdBanner(engine::World& world) { return settings(world).adUnitBanner; }
std::string MySource::AdUnitIdInterstitial(engine::World& world) {
    return settings(world).adUnitInterstitial;
}

}  // namespace Tovrin::Main::App
