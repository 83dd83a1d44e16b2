// The page keeps each fetch in a table by its number until the frame picks up its result; the frame never
// waits on the network.
#include "web/fetch_http_client.hpp"

#include <emscripten.h>

#include <string>

namespace web {
namespace {

// The page's own code, which the C++ formatter would break:
// clang-format off
// Starts the fetch. Its outcome lands in the table: the status, the body's bytes, and why it failed, which
// quotes no address, so no key in a query string reaches a log.
EM_JS(void, starfallFetchStart,
      (double id, const char* address, int totalMs, double maxBytes, int redirects), {
    const fetches = Module.starfallFetches || (Module.starfallFetches = new Map());
    const controller = new AbortController();
    const entry = { done: false, status: 0, body: new Uint8Array(0), error: "", abort: () => controller.abort() };
    fetches.set(id, entry);
    let why = "";
    const stop = (text) => { why = why || text; controller.abort(); };
    const total = setTimeout(() => stop("the whole answer did not arrive within " + totalMs + " ms"), totalMs);
    const finish = (status, body, error) => {
        clearTimeout(total);
        Object.assign(entry, { done: true, status: status, body: body, error: error });
    };
    (async () => {
        const response = await fetch(UTF8ToString(address), {
            signal: controller.signal, redirect: redirects > 0 ? "follow" : "error", credentials: "omit",
            cache: "no-store", referrerPolicy: "no-referrer" });
        if (response.status < 200 || response.status > 299) {
            controller.abort();
            finish(response.status, new Uint8Array(0), "the server answered with HTTP status " + response.status);
            return;
        }
        const reader = response.body.getReader();
        const parts = [];
        let size = 0;
        for (;;) {
            const part = await reader.read();
            if (part.done) break;
            size += part.value.length;
            if (size > maxBytes) {
                // The abort ends the download too.
                stop("the answer is longer than " + maxBytes + " bytes");
                throw new Error(why);
            }
            parts.push(part.value);
        }
        const body = new Uint8Array(size);
        let at = 0;
        for (const part of parts) {
            body.set(part, at);
            at += part.length;
        }
        finish(response.status, body, "");
    })().catch((error) => {
        // The browser says no more than that a fetch failed, for the network and for CORS alike.
        finish(0, new Uint8Array(0), why || "the request failed (" + error.message +
               "): no network, or the service does not let this page read its answers");
    });
});

// 1 once the fetch has ended, with the sizes of its body and its failure text (0 when it succeeded).
EM_JS(int, starfallFetchEnded, (double id, int* status, int* bodyBytes, int* errorBytes), {
    const entry = Module.starfallFetches && Module.starfallFetches.get(id);
    if (!entry || !entry.done) return 0;
    HEAP32[status >> 2] = entry.status;
    HEAP32[bodyBytes >> 2] = entry.body.length;
    HEAP32[errorBytes >> 2] = entry.error ? lengthBytesUTF8(entry.error) + 1 : 0;
    return 1;
});

// Copies an ended fetch's body and failure text out and forgets it.
EM_JS(void, starfallFetchTake, (double id, char* body, char* error, int errorBytes), {
    const entry = Module.starfallFetches.get(id);
    Module.starfallFetches.delete(id);
    HEAPU8.set(entry.body, body);
    if (errorBytes > 0) stringToUTF8(entry.error, error, errorBytes);
});

EM_JS(void, starfallFetchDrop, (double id), {
    const entry = Module.starfallFetches && Module.starfallFetches.get(id);
    if (!entry) return;
    Module.starfallFetches.delete(id);
    entry.abort();
});

// clang-format on

// Numbers are the page's, shared by every client.
platform::HttpRequestId nextId = 1;

bool fetchable(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

}  // namespace

FetchHttpClient::~FetchHttpClient() {
    for (const platform::HttpRequestId id : running_) starfallFetchDrop(static_cast<double>(id));
}

platform::HttpRequestId FetchHttpClient::get(const platform::HttpRequest& request) {
    const platform::HttpRequestId id = nextId++;
    if (!fetchable(request.url)) {
        refused_[id] = platform::HttpResult{false, 0, "", "only http and https addresses are fetched"};
        return id;
    }
    running_.insert(id);
    starfallFetchStart(static_cast<double>(id), request.url.c_str(), request.totalTimeoutMs,
                       static_cast<double>(request.maxBodyBytes), request.maxRedirects);
    return id;
}

std::optional<platform::HttpResult> FetchHttpClient::poll(platform::HttpRequestId id) {
    if (auto it = refused_.find(id); it != refused_.end()) {
        platform::HttpResult r = std::move(it->second);
        refused_.erase(it);
        return r;
    }
    if (!running_.contains(id)) return std::nullopt;
    int status = 0, bodyBytes = 0, errorBytes = 0;
    if (!starfallFetchEnded(static_cast<double>(id), &status, &bodyBytes, &errorBytes)) return std::nullopt;
    running_.erase(id);
    platform::HttpResult r;
    r.status = status;
    r.body.resize(static_cast<std::size_t>(bodyBytes));
    std::string error(static_cast<std::size_t>(errorBytes), '\0');
    starfallFetchTake(static_cast<double>(id), r.body.data(), error.data(), errorBytes);
    if (errorBytes > 0) {
        error.resize(static_cast<std::size_t>(errorBytes - 1));
        r.error = std::move(error);
        r.body.clear();
    } else {
        r.ok = true;
    }
    return r;
}

void FetchHttpClient::cancel(platform::HttpRequestId id) {
    refused_.erase(id);
    if (running_.erase(id) != 0) starfallFetchDrop(static_cast<double>(id));
}

}  // namespace web
