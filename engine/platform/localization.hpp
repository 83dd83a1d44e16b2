// Translated texts of the game and its app shell, by term name, in the user's language.
#pragma once

#include <optional>
#include <string>

namespace platform {

class Localization {
public:
    virtual ~Localization() = default;
    // The term's text in the current language, else in English; nothing for an unknown term.
    virtual std::optional<std::string> translate(const std::string& term) const = 0;
};

}  // namespace platform
