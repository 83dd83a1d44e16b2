// HTTP GET over libcurl on one worker thread; the frame only queues requests and picks up results.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/http.hpp"

class CurlHttpClient : public platform::HttpClient {
public:
    // libcurl and the TLS stack under it are loaded by the worker on the first request, so a game that never
    // fetches never pays for them; when library cannot be loaded, every fetch fails saying why.
    explicit CurlHttpClient(std::string library = "libcurl.so.4");
    // Stops the worker; fetches still running are dropped.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    platform::HttpRequestId get(const platform::HttpRequest& request) override;
    std::optional<platform::HttpResult> poll(platform::HttpRequestId id) override;
    void cancel(platform::HttpRequestId id) override;

private:
    struct Library;
    struct Transfer;
    void run();
    void transfer(const Library& curl);
    void failEvery(const std::string& why);
    void startQueued(const Library& curl, std::map<void*, Transfer*>& running);
    // Makes the worker look at the queue again; called with mutex_ held.
    void wake();

    std::string library_;
    std::mutex mutex_;
    std::condition_variable queuedOrStopping_;  // for the worker while libcurl is not loaded
    const Library* curl_ = nullptr;             // guarded by mutex_; set while the worker transfers
    void* multi_ = nullptr;                     // CURLM, kept out of this header; guarded by mutex_
    platform::HttpRequestId next_ = 1;
    std::vector<std::pair<platform::HttpRequestId, platform::HttpRequest>> queued_;
    std::set<platform::HttpRequestId> inFlight_;  // queued or running
    std::set<platform::HttpRequestId> cancelled_;
    std::map<platform::HttpRequestId, platform::HttpResult> finished_;
    bool stopping_ = false;
    std::thread worker_;
};
