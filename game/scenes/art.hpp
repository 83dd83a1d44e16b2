// Paths of the game's pictures and sounds under Resources/.
#pragma once

#include <string>

namespace art {

inline std::string sprite(const std::string& name) { return "Sprites/" + name + ".svg"; }
inline std::string audio(const std::string& name) { return "Audio/" + name; }
inline std::string jewel(int colour) { return sprite("jewel_" + std::to_string(colour)); }

}  // namespace art
