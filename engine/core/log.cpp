// Routes log lines to the current sink.
#include "engine/log.hpp"

#include <atomic>
#include <cstdio>

#include "engine/utf8.hpp"

namespace engine::log {
namespace {

// Sends each log line to the sink that one atomic pointer names at that moment. The pointer starts
// at the stderr sink and setSink exchanges it in one step, so other threads can go on logging
// during a swap. The forwarding sink looks the pointer up again for each line, so code that keeps
// a reference to it follows later swaps. The stderr sink passes its text through escaped, which
// keeps a quoted line break from starting a second line.
class StderrSink : public platform::LogSink {
public:
    void write(platform::LogLevel level, const std::string& line) override {
        const char* tag = level == platform::LogLevel::Info      ? "info"
                          : level == platform::LogLevel::Warning ? "warning"
                                                                 : "error";
        std::fprintf(stderr, "[%s] %s\n", tag, escaped(line).c_str());
    }
};

StderrSink stderrSink;
// Written by the frame thread, read by the back end's workers as they log.
std::atomic<platform::LogSink*> sink{&stderrSink};

class CurrentSink : public platform::LogSink {
public:
    void write(platform::LogLevel level, const std::string& line) override {
        sink.load()->write(level, line);
    }
};

CurrentSink currentSink;

class SilentSink : public platform::LogSink {
public:
    void write(platform::LogLevel, const std::string&) override {}
};

SilentSink silentSink;

// Writes exactly the given number of digits, highest first, so leading zeros stay: 0x1b with 4
// digits is shifted by 12, 8, 4 and 0 and gives 001b.
void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

}  // namespace

platform::LogSink& standardError() { return stderrSink; }

platform::LogSink& current() { return currentSink; }

platform::LogSink& silent() { return silentSink; }

platform::LogSink* setSink(platform::LogSink* to) {
    // The forwarding sink must not become its own target, or its write would call itself without
    // end. The target stays as it was and is returned.
    if (to == &currentSink) return sink.load();
    return sink.exchange(to ? to : &stderrSink);
}

void write(platform::LogLevel level, const std::string& line) { sink.load()->write(level, line); }

std::string escaped(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t from = at;
        // The loop has no step of its own: next moves at forward, and from keeps where the
        // character's bytes began.
        const std::optional<char32_t> code = utf8::next(line, at);
        if (!code) {
            for (std::size_t i = from; i < at; ++i)
                appendHex(out, "\\x", static_cast<unsigned char>(line[i]), 2);
        } else if (*code == '\n') {
            out += "\\n";
        } else if (*code == '\r') {
            out += "\\r";
        } else if (*code == '\t') {
            out += "\\t";
        } else if (*code < 0x20 || (*code >= 0x7F && *code < 0xA0) || *code == 0x2028 || *code == 0x2029) {
            // The codes that reach this line all lie below 0x10000, so four digits hold them.
            appendHex(out, "\\u", static_cast<unsigned>(*code), 4);
        } else {
            out.append(line, from, at - from);
        }
    }
    return out;
}

}  // namespace engine::log
