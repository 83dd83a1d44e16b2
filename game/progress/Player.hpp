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
