// HTTP GET through the page's fetch: started at once, polled by the frame, never waited on.
#pragma once

#include <map>
#include <set>

#include "platform/http.hpp"

namespace web {

// The desktop's bounds hold here too: a time for the whole answer, a body cap counted as it arrives, and http
// and https only. A page is not told when a connection is made, so the connect bound is the whole answer's;
// the browser follows redirects itself, to its own limit, when any are allowed; and the service must let the
// page's origin read its answers (CORS), or the fetch fails.
class FetchHttpClient : public platform::HttpClient {
public:
    FetchHttpClient() = default;
    // Aborts the fetches still running.
    ~FetchHttpClient() override;
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    platform::HttpRequestId get(const platform::HttpRequest& request) override;
    std::optional<platform::HttpResult> poll(platform::HttpRequestId id) override;
    void cancel(platform::HttpRequestId id) override;

private:
    std::set<platform::HttpRequestId> running_;                        // in the page's hands
    std::map<platform::HttpRequestId, platform::HttpResult> refused_;  // never started
};

}  // namespace web
