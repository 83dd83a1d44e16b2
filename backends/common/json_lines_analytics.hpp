// Analytics events appended as JSON lines to a file by a worker thread, so sending never blocks the frame
// (a build without threads appends them at once, to the browser's files in memory).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/analytics.hpp"
#include "platform/platform.hpp"

class JsonLinesAnalytics : public platform::Analytics {
public:
    // log, when given, also gets each event's line (development builds). A file that cannot be written is
    // reported to errors once, from the next send on the main thread.
    JsonLinesAnalytics(std::filesystem::path file, platform::LogSink& errors,
                       platform::LogSink* log = nullptr);
    // Writes what is still queued, then stops.
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void send(const std::string& name, const platform::AnalyticsParams& params) override;

    // {"event": name, "params": {...}}
    static std::string line(const std::string& name, const platform::AnalyticsParams& params);

private:
    void run();
    void append(const std::deque<std::string>& batch);

    std::filesystem::path file_;
    platform::LogSink& errors_;
    platform::LogSink* log_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    bool stopping_ = false;
    std::atomic<bool> failed_ = false;
    bool reported_ = false;
    std::thread worker_;
};
