// The app shell's way to the platform: settings, translations, analytics events and texts of values.
#pragma once

#include <string>

#include "engine/world.hpp"
#include "platform/analytics.hpp"
#include "platform/app_shell.hpp"

namespace Tovrin::Main::App {

// The install's settings; defaults when the back end gives none.
const platform::AppSettings& settings(engine::World& world);
// The term's text in the player's language, looked up at every call; the term itself when untranslated.
std::string localized(engine::World& world, const std::string& term);
// The same, with "{0}" in the text replaced by value.
std::string localized(engine::World& world, const std::string& term, const std::string& value);
// Sends a custom event when the platform has an analytics service.
void sendEvent(engine::World& world, const std::string& name, const platform::AnalyticsParams& params);
inline const char* boolText(bool b) { return b ? "True" : "False"; }

}  // namespace Tovrin::Main::App
