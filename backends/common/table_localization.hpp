// The game's texts from the translation tables under Resources/Text, one file per language.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/localization.hpp"
#include "platform/platform.hpp"

class TableLocalization : public platform::Localization {
public:
    // A language without a table falls back to English, with a warning.
    TableLocalization(platform::ResourceLoader& resources, std::string language, platform::LogSink& log);

    // The two-letter code of the table in use ("en", "de").
    const std::string& language() const { return language_; }
    std::optional<std::string> translate(const std::string& term) const override;

    // Lines "term = text"; '#' starts a comment line; "\n" in a text is a line break.
    static std::map<std::string, std::string> parse(std::string_view table);

private:
    std::string language_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::string> english_;
};

// The two-letter language of the system locale (LC_ALL, LC_MESSAGES, LANG); "en" without one.
std::string systemLanguage();
