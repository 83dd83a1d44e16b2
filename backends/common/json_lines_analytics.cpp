// One event per line; a file that cannot be written loses the events with one error line, never the game.
#include "common/json_lines_analytics.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/worker_threads.hpp"
#include "engine/utf8.hpp"

namespace {

// Valid UTF-8 whatever the text holds: a byte that is no part of a valid sequence becomes U+FFFD.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    // The loop has no step of its own: next moves at forward, past a bad byte too, or it would
    // never end.
    for (std::size_t at = 0; at < s.size();) {
        const char32_t c = engine::utf8::next(s, at).value_or(engine::utf8::kReplacement);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    engine::utf8::append(out, c);
                }
        }
    }
    return out + "\"";
}

std::string json(const platform::AnalyticsValue& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    return quoted(std::get<std::string>(v));
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, platform::LogSink& errors,
                                       platform::LogSink* log)
    : file_(std::move(file)), errors_(errors), log_(log) {
    // Started in the body, when the members run() uses are all initialised.
    if (kWorkerThreads) worker_ = std::thread([this] { run(); });
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    // Without a worker there is nothing to wait for, as send has already appended each line.
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

std::string JsonLinesAnalytics::line(const std::string& name, const platform::AnalyticsParams& params) {
    std::ostringstream out;
    // An event "start" with the integer parameter level 3 gives {"event": "start", "params":
    // {"level": 3}}.
    out << "{\"event\": " << quoted(name) << ", \"params\": {";
    const char* separator = "";
    for (const auto& [key, value] : params) {
        out << separator << quoted(key) << ": " << json(value);
        separator = ", ";
    }
    out << "}}";
    return out.str();
}

void JsonLinesAnalytics::send(const std::string& name, const platform::AnalyticsParams& params) {
    // The worker only sets failed_, which is atomic; the message is written here so that errors_
    // is used on the sending thread alone.
    if (failed_ && !reported_) {
        reported_ = true;
        errors_.write(platform::LogLevel::Error, "Cannot append analytics events to " + file_.string());
    }
    std::string text = line(name, params);
    if (log_) log_->write(platform::LogLevel::Info, "Analytics " + text);
    // Without threads the line is appended at once: the browser's files are in memory until they are synced.
    if (!kWorkerThreads) {
        append({std::move(text)});
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(text));
    }
    wake_.notify_one();
}

void JsonLinesAnalytics::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // The wait ends with an empty queue only when stopping, so events queued before the
        // destructor ran are written first.
        if (queue_.empty()) return;
        std::deque<std::string> batch;
        batch.swap(queue_);
        // The file is written with the mutex free, so send waits at most for a swap, not for the
        // disk.
        lock.unlock();
        append(batch);
        lock.lock();
    }
}

void JsonLinesAnalytics::append(const std::deque<std::string>& batch) {
    // A folder that cannot be made shows up below, as the stream failing to open.
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    for (const auto& text : batch) out << text << '\n';
    // Flushed before the test, since a full disk may only be noticed when the buffered lines are
    // written out.
    out.flush();
    if (!out) failed_ = true;
}
