// The translation table reader on any bytes, and the lookups of a table built from them.
#include <map>
#include <string>

#include "common/table_localization.hpp"
#include "harness.hpp"

namespace {

// The input is the table of the language asked for; English has none, so every lookup falls back once.
struct OneTable : platform::ResourceLoader {
    std::string text;
    std::optional<std::string> loadText(const std::string& path) override {
        if (path == "Text/de.txt") return text;
        return std::nullopt;
    }
};

struct Silent : platform::LogSink {
    void write(platform::LogLevel, const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::map<std::string, std::string> table = TableLocalization::parse(textOf(data, size));
    OneTable resources;
    resources.text = std::string(textOf(data, size));
    Silent log;
    const TableLocalization localization(resources, "de", log);
    for (const auto& [term, text] : table) {
        check(term.empty() || term[0] != '#', "a comment line gives no term");
        check(localization.translate(term) == text, "a term read from the table translates to its text");
    }
    return 0;
}
