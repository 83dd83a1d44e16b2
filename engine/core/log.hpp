// Log lines at three levels, written to the platform's log sink.
#pragma once

#include <sstream>
#include <string>

#include "platform/platform.hpp"

namespace engine::log {

// The sink every line goes to: one per process, like stderr itself, so that code far from any world can
// log. Set by the world a back end builds, and back to the one before when it ends; none is standardError().
// Hands back the sink it replaces.
platform::LogSink* setSink(platform::LogSink* sink);
// Takes every line and writes none: the log of a release build.
platform::LogSink& silent();
// Lines on stderr, each tagged with its level, one line for each: what a line quotes cannot start another.
platform::LogSink& standardError();
// Hands each line to whichever sink is current when it is written, from any thread: for the back end's
// own pieces, which are made before the world and must fall silent with the game's log.
platform::LogSink& current();
void write(platform::LogLevel level, const std::string& line);
// The line as one line of plain text: control characters and bytes that are not UTF-8 written as escapes.
std::string escaped(const std::string& line);

template <class... Parts>
std::string join(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

template <class... Parts>
void info(const Parts&... parts) {
    write(platform::LogLevel::Info, join(parts...));
}
template <class... Parts>
void warning(const Parts&... parts) {
    write(platform::LogLevel::Warning, join(parts...));
}
template <class... Parts>
void error(const Parts&... parts) {
    write(platform::LogLevel::Error, join(parts...));
}

}  // namespace engine::log
