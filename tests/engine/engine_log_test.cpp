// Log lines: one line on stderr for each, whatever they quote, and one sink for the whole process.
#include <gtest/gtest.h>

#include <thread>

#include "engine/log.hpp"
#include "headless/headless.hpp"
#include "test_support.hpp"

namespace {

TEST(EngineLog, AQuotedTextCannotStartALineOrSteerTheTerminal) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain text, café \xe2\x82\xac", "plain text, café \xe2\x82\xac"},
        {"US\n[error] forged", "US\\n[error] forged"},
        {"a\r\tb", "a\\r\\tb"},
        {"\x1b[2J\x1b]0;title\x07", "\\u001b[2J\\u001b]0;title\\u0007"},
        {std::string("nul \0 del \x7f", 11), "nul \\u0000 del \\u007f"},
        {"c1 \xc2\x9b"
         "31m",
         "c1 \\u009b31m"},
        {"line\xe2\x80\xa8separator", "line\\u2028separator"},
        {"bytes \xff\xfe and cut \xc3", "bytes \\xff\\xfe and cut \\xc3"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
    };
    for (const auto& [line, shown] : cases) EXPECT_EQ(engine::log::escaped(line), shown) << shown;

    CapturedStderr captured;
    engine::log::standardError().write(platform::LogLevel::Info,
                                       "Raw location response: US\n[error] forged\x1b[2J");
    EXPECT_EQ(captured.text(), "[info] Raw location response: US\\n[error] forged\\u001b[2J\n");
}

// The back end's pieces hold current(), which follows the sink as the game sets it, silence included.
TEST(EngineLog, TheCurrentSinkFollowsEveryChangeFromAnyThread) {
    headless::RecordingLog first;
    platform::LogSink* before = engine::log::setSink(&first);
    platform::LogSink& current = engine::log::current();
    current.write(platform::LogLevel::Info, "one");
    // setSink() hands back the sink in place before, here still first; if current() were to route
    // to itself, a write would never end.
    EXPECT_EQ(engine::log::setSink(&current), &first) << "the router itself is no sink to route to";
    engine::log::setSink(&engine::log::silent());
    // Joined at once, so this write is over before the old sink is put back.
    std::thread([&] { current.write(platform::LogLevel::Warning, "none"); }).join();
    // The sink is shared by the process, so later tests depend on this being restored.
    engine::log::setSink(before);
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.lines[0].second, "one");
}

}  // namespace
