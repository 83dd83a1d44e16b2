// The desktop pieces under the app shell: the settings file, the analytics lines and the text tables.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "common/app_settings.hpp"
#include "common/file_resource_loader.hpp"
#include "common/json_lines_analytics.hpp"
#include "common/table_localization.hpp"
#include "headless/headless.hpp"
#include "test_support.hpp"

namespace {

// Drives the settings reader, the analytics writer and the text tables with real files and
// compares both their results and what they log. The first two work in temporary folders; the text
// tables are the game's own resources. Warnings go to a RecordingLog, where tests look for their
// wording or for their absence. This helper creates the parent folders first, so a test can name a
// nested path, and its temporary stream closes at the end of the statement, so the file is
// complete before anything reads it.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(ShellSettings, FileThenEnvironmentAndTheKeyStaysSecret) {
    TempFolder folder;
    ScopedEnvironment env;
    // Moves settingsFile() into the temporary folder, away from the settings of whoever runs the
    // tests.
    env.set("XDG_CONFIG_HOME", folder.path().string());
    // Cleared first, so that values from the surrounding shell cannot slip into the result.
    for (const char* v : {"STARFALL_IP_SERVICE_1", "STARFALL_IP_SERVICE_2", "STARFALL_IP_SERVICE_3"})
        env.set(v, {});
    env.set("STARFALL_IP_SERVICE_2", "http://env.example");
    env.set("STARFALL_IP_ACCESS_KEY", "not-a-valid-key");
    EXPECT_EQ(settingsFile(), folder.path() / "starfall" / "settings.ini");
    write(settingsFile(),
          "# addresses\n ip_service_1 = https://one.example \nip_service_2=https://two.example\n"
          "ip_access_key = 0123456789abcdef0123456789abcdef\npolicy_link = https://starfall.example/privacy\n"
          "colour = blue\nno equals sign\n");
    headless::RecordingLog log;
    const platform::AppSettings s = readAppSettings(settingsFile(), log);
    // One for each source: the first comes from the file, the second from the environment over the
    // file's value, and the third is set in neither.
    EXPECT_EQ(s.ipServices, (std::array<std::string, 3>{"https://one.example", "http://env.example", ""}));
    // The file holds a key of the right shape, but the environment's comes first and is refused;
    // the reader does not go back to the file's.
    EXPECT_EQ(s.ipAccessKey, "") << "a key in the wrong shape is refused";
    EXPECT_EQ(s.policyLink, "https://starfall.example/privacy");
    EXPECT_EQ(s.adUnitBanner, "starfall-house-banner");
    EXPECT_TRUE(log.contains("settings.ini:6: not a known 'key = value' line; skipped"));
    EXPECT_TRUE(log.contains("settings.ini:7: not a known"));
    EXPECT_TRUE(
        log.contains("STARFALL_IP_ACCESS_KEY: the IP-location access key is not 32 lowercase "
                     "hexadecimal characters; it is not used, and service 3 is skipped"));
    // The refusal may name the variable but not repeat its value, in any line of the log.
    for (const auto& line : log.lines) EXPECT_EQ(line.second.find("not-a-valid-key"), std::string::npos);
}

TEST(ShellSettings, AMissingFileGivesTheDefaults) {
    TempFolder folder;
    headless::RecordingLog log;
    const platform::AppSettings s = readAppSettings(folder.path() / "none.ini", log);
    EXPECT_TRUE(s.ipServices[0].empty());
    // Having no settings file is a normal start and not worth a warning.
    EXPECT_TRUE(log.lines.empty());
}

// Whatever stands in the file's place, the start goes on at once with what could be read, and says why.
TEST(ShellSettings, AFileThatCannotServeIsNamedAndNeverHoldsTheStart) {
    TempFolder folder;
    const auto file = folder.path() / "settings.ini";
    // A valid setting that shows how far the reader got: linkRead says whether it must come
    // through.
    const std::string link = "policy_link = https://starfall.example/privacy\n";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string warning;  // empty: none
        bool linkRead;
    };
    // In the first case the mark stands right before the name; unless it is skipped, "policy_link"
    // would not be recognised. A long line costs that line alone, so the link after it is read,
    // while a file that is too large is refused whole, though its link comes first.
    const std::vector<Case> cases = {
        {"byte-order mark", [&] { write(file, "\xEF\xBB\xBF" + link); }, "", true},
        {"pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "settings.ini is not a regular file",
         false},
        {"folder", [&] { std::filesystem::create_directory(file); }, "settings.ini is not a regular file",
         false},
        {"huge value",
         [&] {
             write(file, link + "store_link = ");
             // Extends the file with zero bytes to 50 MiB, far beyond the 64 KiB limit, without
             // writing them out.
             std::filesystem::resize_file(file, 50 * 1024 * 1024);
         },
         "settings.ini is larger than 64 KiB; using the default settings", false},
        {"long line", [&] { write(file, "store_link = " + std::string(5000, 'x') + "\n" + link); },
         "settings.ini:1: longer than 4096 bytes; skipped", true},
        {"unreadable",
         [&] {
             // The superuser may read the file whatever its permissions, so both expectations of
             // this case depend on the user.
             write(file, link);
             std::filesystem::permissions(file, std::filesystem::perms::none);
         },
         geteuid() == 0 ? "" : "settings.ini cannot be opened: Permission denied; using the default settings",
         geteuid() == 0},
    };
    for (const auto& c : cases) {
        // Clears whatever the last case left, be it file, pipe or folder, since all of them use
        // the same path.
        std::filesystem::remove_all(file);
        c.make();
        headless::RecordingLog log;
        // Read on another thread, because opening a pipe that has no writer can block for good;
        // the wait below turns that into a failure after five seconds.
        auto reading = std::async(std::launch::async, [&] { return readAppSettings(file, log); });
        if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Lets a reader stuck on the pipe go, so that the failure is reported.
            ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK));
            ADD_FAILURE() << c.name << ": the read waits";
        }
        const platform::AppSettings s = reading.get();
        EXPECT_EQ(s.policyLink, c.linkRead ? "https://starfall.example/privacy" : "") << c.name;
        EXPECT_EQ(s.storeLink, "") << c.name;
        if (c.warning.empty()) {
            // The message is built just when the check fails, and then the log has a first line to
            // show.
            EXPECT_TRUE(log.lines.empty()) << c.name << ": " << log.lines.front().second;
        } else {
            EXPECT_TRUE(log.contains(c.warning))
                << c.name << ": " << (log.lines.empty() ? "" : log.lines[0].second);
        }
    }
    // A file that opens but fails to read, even for the superuser.
    headless::RecordingLog log;
    // Reading starts at address 0 of the process, which is not mapped, so the open succeeds and
    // the read fails.
    readAppSettings("/proc/self/mem", log);
    EXPECT_TRUE(
        log.contains("/proc/self/mem cannot be read: Input/output error; using the default settings"));
}

TEST(AnalyticsLines, EventsAreJsonLinesInOrder) {
    TempFolder folder;
    headless::RecordingLog errors, log;
    const auto file = folder.path() / "sub" / "analytics.jsonl";
    {
        // The inner scope destroys the writer before the file is read, so that both events have
        // reached it. The folder "sub" does not exist yet; the writer has to create it.
        JsonLinesAnalytics analytics(file, errors, &log);
        analytics.send("{Tovrin.Main.App.MyAds}", {{"UIanswer", true}});
        // Quote, backslash, line break and tab must all be escaped, or the event would not stay on
        // a single line of valid JSON.
        analytics.send("quote\"and\\line\n", {{"n", std::int64_t{-3}}, {"text", std::string("tab\there")}});
    }
    std::ifstream in(file);
    std::string first, second, rest;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "{\"event\": \"{Tovrin.Main.App.MyAds}\", \"params\": {\"UIanswer\": true}}");
    EXPECT_EQ(second,
              "{\"event\": \"quote\\\"and\\\\line\\n\", \"params\": {\"n\": -3, \"text\": \"tab\\there\"}}");
    // No third line: two events, two lines.
    EXPECT_FALSE(std::getline(in, rest));
    EXPECT_TRUE(log.contains("Analytics {\"event\": \"{Tovrin.Main.App.MyAds}\""));
    EXPECT_TRUE(errors.lines.empty());
}

// Each line is valid UTF-8 whatever the values hold: what is not UTF-8 becomes U+FFFD, one for each bad byte.
TEST(AnalyticsLines, TextThatIsNoUtf8BecomesReplacementCharacters) {
    // Each pair holds the raw value and the text expected in the JSON. Valid sequences of two,
    // three and four bytes pass unchanged. After a lead byte without its continuation, as in the
    // fourth pair, the "(" is kept. The last value gives its length, 17, because a plain literal
    // would end at the nul inside it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"D\xff\xfe", "D\uFFFD\uFFFD"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x9f", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x9f"},
        {"cut \xc3", "cut \uFFFD"},
        {"\xc3(", "\uFFFD("},
        {"overlong \xc0\xaf", "overlong \uFFFD\uFFFD"},
        {"surrogate \xed\xa0\x80", "surrogate \uFFFD"},
        {"past the end \xf4\x90\x80\x80", "past the end \uFFFD"},
        {std::string("nul \0 del \x7f esc \x1b", 17), "nul \\u0000 del \\u007f esc \\u001b"},
    };
    for (const auto& [value, json] : cases) {
        std::string expected = json;
        for (std::size_t at; (at = expected.find("\\uFFFD")) != std::string::npos;)
            expected.replace(at, 6, "\xEF\xBF\xBD");
        EXPECT_EQ(JsonLinesAnalytics::line("e", {{"v", value}}),
                  "{\"event\": \"e\", \"params\": {\"v\": \"" + expected + "\"}}")
            << value;
    }
}

TEST(AnalyticsLines, AnUnwritableFileIsReportedOnceAndNothingElseBreaks) {
    TempFolder folder;
    // A path beneath a regular file cannot be created by any user, so this also fails for the
    // superuser, whom permissions would not stop.
    write(folder.path() / "blocker", "a file where a folder should be");
    headless::RecordingLog errors;
    JsonLinesAnalytics analytics(folder.path() / "blocker" / "analytics.jsonl", errors);
    analytics.send("first", {});
    // The error may arrive some time after the send, so the loop waits for it, at most 200 times 5
    // ms or about a second, and goes on sending.
    for (int i = 0; i < 200 && errors.lines.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        analytics.send("next", {});
    }
    // Sent after the failure is known; the count of one below shows that it brings no second
    // report.
    analytics.send("last", {});
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].second.find("Cannot append analytics events to"), std::string::npos);
}

TEST(TextTables, EveryLanguageHasEveryEnglishTerm) {
    FileResourceLoader resources(STARFALL_RESOURCE_DIR);
    const auto english = TableLocalization::parse(*resources.loadText("Text/en.txt"));
    // Terms named here must be in the English table itself. The comparison below would not notice
    // one that is missing from all the languages.
    for (const char* term :
         {"(share) Title", "(share) Description", "(privacy) FetchingSettings", "(privacy) Enabled",
          "(privacy) Disabled", "(privacy) Restart", "(privacy) ChangeSystem"}) {
        EXPECT_TRUE(english.contains(term)) << term;
    }
    for (const char* language : {"de", "fr", "es", "it", "pl", "nl", "pt"}) {
        // value() throws when a language has no table, which fails the test.
        const auto table =
            TableLocalization::parse(resources.loadText(std::string("Text/") + language + ".txt").value());
        for (const auto& [term, text] : english) {
            EXPECT_TRUE(table.contains(term)) << language << ": " << term;
        }
        // With every English term present, equal sizes mean that a table has no extra terms
        // either.
        EXPECT_EQ(table.size(), english.size()) << language;
    }
}

TEST(TextTables, UnknownLanguagesAndTermsFallBack) {
    FileResourceLoader resources(STARFALL_RESOURCE_DIR);
    headless::RecordingLog log;
    TableLocalization german(resources, "de", log);
    EXPECT_EQ(german.translate("(consent) Allow"), "Erlauben");
    EXPECT_EQ(german.translate("(nothing) Here"), std::nullopt);
    TableLocalization klingon(resources, "tl", log);
    // The table reports the language it really uses, not the one asked for.
    EXPECT_EQ(klingon.language(), "en");
    EXPECT_EQ(klingon.translate("(privacy) Restart"), "\nThis takes effect at the next start");
    EXPECT_TRUE(log.contains("No text table for language 'tl'; using English"));
}

TEST(TextTables, TheLanguageComesFromTheLocale) {
    // Each row gives LC_ALL, LANG and the language expected. LC_ALL wins: "C.UTF-8" gives English
    // although LANG is French. Country, encoding and modifier are cut off, so "de_DE.UTF-8"
    // becomes "de" and "sr@latin" becomes "sr".
    const std::vector<std::tuple<std::optional<std::string>, std::optional<std::string>, std::string>> cases =
        {{"de_DE.UTF-8", {}, "de"}, {{}, "pt_BR", "pt"}, {"C.UTF-8", "fr_FR", "en"},
         {"POSIX", {}, "en"},       {{}, {}, "en"},      {"sr@latin", {}, "sr"}};
    for (const auto& [all, lang, expected] : cases) {
        ScopedEnvironment env;
        env.set("LC_ALL", all);
        // LC_MESSAGES ranks between the other two, so a value from the surrounding shell would
        // hide the LANG of a row.
        env.set("LC_MESSAGES", {});
        env.set("LANG", lang);
        EXPECT_EQ(systemLanguage(), expected) << all.value_or("-") << " " << lang.value_or("-");
    }
}

}  // namespace
