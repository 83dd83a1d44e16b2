// Keeps the best classic score as decimal text, read leniently so a damaged entry never stops a game.
#include "progress/ClassicRecord.hpp"

#include <string>

#include "engine/log.hpp"
#include "progress/decimal.hpp"

namespace progress {
namespace {

constexpr const char* kKey = "ClassicHightScore";

}  // namespace

std::int64_t classicHighScore(const engine::Preferences& preferences) {
    const std::string text = preferences.getString(kKey, "0");
    if (const auto value = parseDecimal<std::int64_t>(text)) return *value;
    engine::log::warning("'", kKey, "' holds '", text, "', not a decimal 64-bit integer; it reads as 0");
    return 0;
}

void keepClassicHighScore(engine::Preferences& preferences, std::int64_t score) {
    if (score <= classicHighScore(preferences)) return;
    preferences.setString(kKey, std::to_string(score));
    if (!preferences.save()) engine::log::error("the classic best score could not be saved");
}

Player classicRecord(const engine::Preferences& preferences, int level) {
    return Player{level, "classic", true, 0, classicHighScore(preferences)};
}

}  // namespace progress
