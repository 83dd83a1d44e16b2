// Writes the game's log lines to standard error, each tagged with its level.
#pragma once

#include "platform/platform.hpp"

namespace sdl2 {

class StderrLog : public platform::LogSink {
public:
    void write(platform::LogLevel level, const std::string& line) override;
};

}  // namespace sdl2
