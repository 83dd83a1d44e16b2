// Fetching text over HTTP without blocking the frame: start a request, poll for its result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct HttpRequest {
    std::string url;
    int connectTimeoutMs = 5000;
    int totalTimeoutMs = 10000;
    std::size_t maxBodyBytes = 16 * 1024;
    int maxRedirects = 3;
};

struct HttpResult {
    bool ok = false;  // a 2xx answer whose whole body arrived within the bounds
    long status = 0;
    std::string body;
    std::string error;  // why it failed; names no query string
};

using HttpRequestId = std::uint64_t;

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Returns at once; only http and https addresses are fetched.
    virtual HttpRequestId get(const HttpRequest& request) = 0;
    // The result once the fetch has ended, handed out once; nothing while it runs.
    virtual std::optional<HttpResult> poll(HttpRequestId id) = 0;
    // Drops a fetch whose result is no longer wanted.
    virtual void cancel(HttpRequestId id) = 0;
};

}  // namespace platform
