// Log lines on standard error.
#include "stderr_log.hpp"

#include <cstdio>

namespace sdl2 {

void StderrLog::write(platform::LogLevel level, const std::string& line) {
    // Any level other than Info or Warning falls through to "error".
    const char* tag = level == platform::LogLevel::Info      ? "info"
                      : level == platform::LogLevel::Warning ? "warning"
                                                             : "error";
    // The line is an argument, not the format, so a percent sign in it prints unchanged.
    std::fprintf(stderr, "[%s] %s\n", tag, line.c_str());
}

}  // namespace sdl2
