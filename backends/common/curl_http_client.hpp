// HTTP GET over libcurl on one worker thread; the frame only queues requests and picks up results.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/http.hpp"

class CurlHttpClient : public platform::HttpClient {
public:
    CurlHttpClient();
    // Stops the worker; fetches still running are dropped.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    platform::HttpRequestId get(const platform::HttpRequest& request) override;
    std::optional<platform::HttpResult> poll(platform::HttpRequestId id) override;
    void cancel(platform::HttpRequestId id) override;

private:
    struct Transfer;
    void run();
    void startQueued(std::map<void*, Transfer*>& running);

    void* multi_;  // CURLM, kept out of this header
    std::mutex mutex_;
    platform::HttpRequestId next_ = 1;
    std::vector<std::pair<platform::HttpRequestId, platform::HttpRequest>> queued_;
    std::set<platform::HttpRequestId> inFlight_;  // queued or running
    std::set<platform::HttpRequestId> cancelled_;
    std::map<platform::HttpRequestId, platform::HttpResult> finished_;
    bool stopping_ = false;
    std::thread worker_;
};
