// Every fetch is bounded: connect and total timeouts, a body cap counted as it arrives, few redirects,
// http and https only, and TLS certificates always checked.
#include "common/curl_http_client.hpp"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace {

CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

void initialiseCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

}  // namespace

struct CurlHttpClient::Transfer {
    platform::HttpRequestId id = 0;
    CURL* easy = nullptr;
    std::size_t maxBody = 0;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        if (t.body.size() + n > t.maxBody) {
            t.tooLarge = true;
            return 0;  // ends the transfer
        }
        t.body.append(data, n);
        return n;
    }

    platform::HttpResult result(CURLcode code) const {
        platform::HttpResult r;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (tooLarge) {
            r.error = "the answer is longer than " + std::to_string(maxBody) + " bytes";
        } else if (code != CURLE_OK) {
            r.error = error[0] ? error : curl_easy_strerror(code);
        } else if (r.status < 200 || r.status > 299) {
            r.error = "the server answered with HTTP status " + std::to_string(r.status);
        } else {
            r.ok = true;
            r.body = body;
        }
        return r;
    }
};

CurlHttpClient::CurlHttpClient() {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multiOf(multi_));
    worker_.join();
    curl_multi_cleanup(multiOf(multi_));
}

platform::HttpRequestId CurlHttpClient::get(const platform::HttpRequest& request) {
    platform::HttpRequestId id = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        id = next_++;
        queued_.emplace_back(id, request);
        inFlight_.insert(id);
    }
    curl_multi_wakeup(multiOf(multi_));
    return id;
}

std::optional<platform::HttpResult> CurlHttpClient::poll(platform::HttpRequestId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = finished_.find(id);
    if (it == finished_.end()) return std::nullopt;
    platform::HttpResult r = std::move(it->second);
    finished_.erase(it);
    return r;
}

void CurlHttpClient::cancel(platform::HttpRequestId id) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (finished_.erase(id) != 0 || !inFlight_.contains(id)) return;
        cancelled_.insert(id);
    }
    curl_multi_wakeup(multiOf(multi_));
}

void CurlHttpClient::startQueued(std::map<void*, Transfer*>& running) {
    std::vector<std::pair<platform::HttpRequestId, platform::HttpRequest>> queued;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued.swap(queued_);
    }
    for (auto& [id, request] : queued) {
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->maxBody = request.maxBodyBytes;
        t->easy = curl_easy_init();
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutMs));
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Starfall");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_multi_add_handle(multiOf(multi_), e);
        running[e] = t.release();
    }
}

void CurlHttpClient::run() {
    std::map<void*, Transfer*> running;  // by easy handle
    auto finish = [&](auto it) {
        curl_multi_remove_handle(multiOf(multi_), it->second->easy);
        delete it->second;
        return running.erase(it);
    };
    while (true) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
        }
        startQueued(running);
        int active = 0;
        curl_multi_perform(multiOf(multi_), &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = running.find(message->easy_handle);
            if (it == running.end()) continue;
            platform::HttpResult r = it->second->result(message->data.result);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                inFlight_.erase(it->second->id);
                if (cancelled_.erase(it->second->id) == 0) finished_[it->second->id] = std::move(r);
            }
            finish(it);
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto it = running.begin(); it != running.end();) {
                const platform::HttpRequestId id = it->second->id;
                if (cancelled_.erase(id) == 0) {
                    ++it;
                    continue;
                }
                inFlight_.erase(id);
                it = finish(it);
            }
        }
        constexpr int kIdleWaitMs = 1000;
        curl_multi_poll(multiOf(multi_), nullptr, 0, kIdleWaitMs, nullptr);
    }
    for (auto it = running.begin(); it != running.end();) it = finish(it);
}
