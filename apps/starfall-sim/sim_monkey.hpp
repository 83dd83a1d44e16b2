// The monkey: random presses over every screen of the real game, headless from its loading scene, with the
// game's rules checked after every frame; the report counts the checks and what the monkey reached.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace sim {

struct MonkeyReport {
    std::uint64_t seed = 0;
    std::uint64_t frames = 0;  // stepped, over every launch
    int launches = 0;          // the game quits on the home screen's back key and is started again
    std::map<std::string, std::uint64_t> checks;   // per check, what it looked at
    std::map<std::string, std::uint64_t> reached;  // screens, dialogs and windows, each time one opened
    std::map<std::string, std::uint64_t> gestures;
    std::uint64_t errorLines = 0;  // lines the game logged as errors
    std::string firstError;
    // The first broken rule, at the frame that shows it; none when every check held.
    std::optional<std::string> failure;
    std::uint64_t failedFrame = 0;
};

MonkeyReport runMonkey(double seconds, std::uint64_t seed);
std::string formatMonkey(const MonkeyReport& report);

}  // namespace sim
