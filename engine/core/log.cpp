// Routes log lines to the current sink.
#include "engine/log.hpp"

#include <cstdio>

namespace engine::log {
namespace {

class StderrSink : public platform::LogSink {
public:
    void write(platform::LogLevel level, const std::string& line) override {
        const char* tag = level == platform::LogLevel::Info      ? "info"
                          : level == platform::LogLevel::Warning ? "warning"
                                                                 : "error";
        std::fprintf(stderr, "[%s] %s\n", tag, line.c_str());
    }
};

StderrSink stderrSink;
platform::LogSink* current = &stderrSink;

}  // namespace

platform::LogSink& standardError() { return stderrSink; }

void setSink(platform::LogSink* sink) { current = sink ? sink : &stderrSink; }

void write(platform::LogLevel level, const std::string& line) { current->write(level, line); }

}  // namespace engine::log
