// The record of one level: its number, the name of its map, whether it is open, its stars and best score.
#pragma once

#include <cstdint>
#include <string>

struct Player {
    int Level = 0;
    std::string Name;  // empty when the record has no name
    bool UnLocked = false;
    int Stars = 0;
    std::int64_t HightScore = 0;
    friend bool operator==(const Player&, const Player&) = default;
};

namespace progress {

constexpr int kLevels = 297;
constexpr int kMostStars = 3;
// No level ends while clock jewels keep coming, so no score is out of reach in principle; but a clear is
// worth at most 130 points and the 63 cells of a board clear at most once per 0.45 s drop, so this takes
// more than 15 years of play without a pause. A stored score above it is damage.
constexpr std::int64_t kMostScore = 10'000'000'000'000;

}  // namespace progress
