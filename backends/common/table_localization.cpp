// Terms contain blanks and brackets ("(privacy) Enabled"), so a line splits at its first " = ".
#include "common/table_localization.hpp"

#include <algorithm>
#include <sstream>

#include "common/user_data_folder.hpp"

namespace {

// Reads whole text tables into maps at construction, so every later lookup is answered from
// memory. The constructor loads the chosen language's table and the English one, and translate
// tries them in that order. An absent file and one without a usable line both give an empty map,
// which is how a missing language is noticed. systemLanguage reads only the environment and yields
// a code of the form the constructor takes.
std::map<std::string, std::string> loadTable(platform::ResourceLoader& resources,
                                             const std::string& language) {
    const auto text = resources.loadText("Text/" + language + ".txt");
    return text ? TableLocalization::parse(*text) : std::map<std::string, std::string>{};
}

std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

// The loads use the member language_, which is declared before the maps and so already set; the
// parameter has been moved from by then.
TableLocalization::TableLocalization(platform::ResourceLoader& resources, std::string language,
                                     platform::LogSink& log)
    : language_(std::move(language)),
      texts_(loadTable(resources, language_)),
      english_(loadTable(resources, "en")) {
    if (english_.empty())
        log.write(platform::LogLevel::Error, "The English text table Text/en.txt is missing");
    if (texts_.empty() && language_ != "en") {
        log.write(platform::LogLevel::Warning,
                  "No text table for language '" + language_ + "'; using English");
        language_ = "en";
    }
}

// A term whose text is empty still counts as found and does not fall through to English.
std::optional<std::string> TableLocalization::translate(const std::string& term) const {
    for (const auto* table : {&texts_, &english_}) {
        if (auto it = table->find(term); it != table->end()) return it->second;
    }
    return std::nullopt;
}

std::map<std::string, std::string> TableLocalization::parse(std::string_view table) {
    std::map<std::string, std::string> texts;
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        // getline removes only the line feed, so a table with CRLF endings would otherwise keep a
        // carriage return in every text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto split = line.find(" = ");
        if (line.empty() || line[0] == '#' || split == std::string::npos) continue;
        // "a = b = c" gives the term "a" and the text "b = c"; a repeated term keeps its last
        // text.
        texts[line.substr(0, split)] = unescape(line.substr(split + 3));
    }
    return texts;
}

std::string systemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = environment(variable);
        if (!value) continue;
        std::string language = value->substr(0, value->find_first_of("_.@"));
        std::transform(language.begin(), language.end(), language.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The first variable that is set decides, even when unusable: LC_ALL=C gives "en" although
        // LANG may be de_DE.UTF-8, which alone would give "de".
        if (language == "c" || language == "posix" || language.size() != 2) return "en";
        return language;
    }
    return "en";
}
