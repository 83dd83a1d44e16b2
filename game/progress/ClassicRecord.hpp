// The classic mode's stored best score and the record a classic game is played under.
#pragma once

#include <cstdint>

#include "engine/preferences.hpp"
#include "progress/Player.hpp"

namespace progress {

// "ClassicHightScore" as a number; a text that is not a decimal 64-bit integer reads as 0, with a warning.
std::int64_t classicHighScore(const engine::Preferences& preferences);
// Stores score as the best classic score when it beats the stored one, and saves at once.
void keepClassicHighScore(engine::Preferences& preferences, std::int64_t score);
// The record of classic level `level`: named "classic", open, with the stored best score.
Player classicRecord(const engine::Preferences& preferences, int level);

}  // namespace progress
