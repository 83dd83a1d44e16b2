// Log lines at three levels, written to the platform's log sink.
#pragma once

#include <sstream>
#include <string>

#include "platform/platform.hpp"

namespace engine::log {

// The sink every line goes to: one per process, like stderr itself, so that code far from any world can
// log. Set by the world a back end builds, and back to standardError() when it ends.
void setSink(platform::LogSink* sink);
// Lines on stderr, each tagged with its level.
platform::LogSink& standardError();
void write(platform::LogLevel level, const std::string& line);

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
