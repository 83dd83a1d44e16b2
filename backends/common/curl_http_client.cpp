// Every fetch is bounded: connect and total timeouts, a body cap counted as it arrives, few redirects,
// http and https only, and TLS certificates always checked.
#define CURL_DISABLE_TYPECHECK
#include "common/curl_http_client.hpp"

#include <curl/curl.h>

#include <memory>
#include <string>

#include "common/shared_library.hpp"

namespace {

// Runs HTTP requests on one worker thread, with libcurl loaded at run time when the first request
// arrives. Callers queue a request under the mutex and get an id, then poll for its result or
// cancel it. The worker takes the queue, drives the transfers through one multi handle and files
// results by id. An id stays in flight from get until its result is filed or its cancellation is
// carried out. The running transfers belong to the worker alone; the queue, the id sets, the
// results and the stop flag are shared and guarded by the mutex.
CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

}  // namespace

// The few libcurl functions the client calls, resolved from the library loaded on the worker.
struct CurlHttpClient::Library {
    // Declared first and so destroyed last, after the destructor body has made its call through
    // global_cleanup.
    SharedLibrary file;
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    bool initialised = false;
    std::string error;

    explicit Library(const std::string& name) : file(name) {
        // Binding stops at the first name that fails, so the error taken below belongs to that
        // function.
        const bool bound =
            file.bind(global_init, "curl_global_init") && file.bind(global_cleanup, "curl_global_cleanup") &&
            file.bind(easy_init, "curl_easy_init") && file.bind(easy_cleanup, "curl_easy_cleanup") &&
            file.bind(easy_setopt, "curl_easy_setopt") && file.bind(easy_getinfo, "curl_easy_getinfo") &&
            file.bind(easy_strerror, "curl_easy_strerror") && file.bind(multi_init, "curl_multi_init") &&
            file.bind(multi_cleanup, "curl_multi_cleanup") &&
            file.bind(multi_add_handle, "curl_multi_add_handle") &&
            file.bind(multi_remove_handle, "curl_multi_remove_handle") &&
            file.bind(multi_perform, "curl_multi_perform") &&
            file.bind(multi_info_read, "curl_multi_info_read") && file.bind(multi_poll, "curl_multi_poll") &&
            file.bind(multi_wakeup, "curl_multi_wakeup");
        if (!bound) {
            error = file.error();
            return;
        }
        initialised = global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!initialised) error = name + " would not start";
    }
    ~Library() {
        // Balances global_init only if it succeeded. The Library therefore has to outlive every
        // Transfer, whose destructor also calls through it.
        if (initialised) global_cleanup();
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

// One request under way. It owns its easy handle, and libcurl holds pointers to the object and its
// error buffer, so it must stay at one address until the handle is cleaned up.
struct CurlHttpClient::Transfer {
    const Library& curl;
    platform::HttpRequestId id = 0;
    CURL* easy = nullptr;
    std::size_t maxBody = 0;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
    explicit Transfer(const Library& library) : curl(library) {}
    ~Transfer() {
        if (easy) curl.easy_cleanup(easy);
    }

    static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // Tested before appending, so body never exceeds the limit: with maxBody 100 and 90 bytes
        // held, a piece of 10 is taken and one of 11 ends the transfer.
        if (t.body.size() + n > t.maxBody) {
            t.tooLarge = true;
            return 0;  // ends the transfer
        }
        t.body.append(data, n);
        return n;
    }

    platform::HttpResult result(CURLcode code) const {
        platform::HttpResult r;
        curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        // Checked first, because refusing a piece makes libcurl report a mere write error, which
        // would hide the real reason.
        if (tooLarge) {
            r.error = "the answer is longer than " + std::to_string(maxBody) + " bytes";
        } else if (code != CURLE_OK) {
            // The buffer holds the more detailed message, but libcurl may leave it empty; then the
            // general text for the code is used.
            r.error = error[0] ? error : curl.easy_strerror(code);
        } else if (r.status < 200 || r.status > 299) {
            r.error = "the server answered with HTTP status " + std::to_string(r.status);
        } else {
            r.ok = true;
            r.body = body;
        }
        return r;
    }
};

CurlHttpClient::CurlHttpClient(std::string library) : library_(std::move(library)) {
    // Started in the body, once the members that run() uses have been built.
    worker_ = std::thread([this] { run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        wake();
    }
    // Joined after the lock is released, since the worker needs the mutex to see stopping_ and
    // would otherwise wait for ever.
    worker_.join();
}

// Callers hold mutex_, which keeps curl_ and multi_ from being taken down during the call. While
// curl_ is set the worker may be in multi_poll; otherwise it waits on the condition variable.
void CurlHttpClient::wake() {
    if (curl_) {
        curl_->multi_wakeup(multiOf(multi_));
    } else {
        queuedOrStopping_.notify_one();
    }
}

platform::HttpRequestId CurlHttpClient::get(const platform::HttpRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    const platform::HttpRequestId id = next_++;
    queued_.emplace_back(id, request);
    inFlight_.insert(id);
    wake();
    return id;
}

// Hands a result over once and forgets it. An empty answer means pending, but also cancelled,
// unknown or already collected.
std::optional<platform::HttpResult> CurlHttpClient::poll(platform::HttpRequestId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = finished_.find(id);
    if (it == finished_.end()) return std::nullopt;
    platform::HttpResult r = std::move(it->second);
    finished_.erase(it);
    return r;
}

void CurlHttpClient::cancel(platform::HttpRequestId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A finished result is dropped at once. Ids neither finished nor in flight are ignored, so
    // cancelled_ does not gather entries that nothing would remove.
    if (finished_.erase(id) != 0 || !inFlight_.contains(id)) return;
    cancelled_.insert(id);
    wake();
}

void CurlHttpClient::run() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Nothing is loaded until there is a request, and a client destroyed without one never
        // touches libcurl.
        queuedOrStopping_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
    }
    const Library curl(library_);
    if (curl.initialised) {
        transfer(curl);
    } else {
        failEvery(curl.error);
    }
}

// Stands in for transfer() when the library cannot be used: it answers each queued request with
// the same error until the client stops. The mutex is held except while waiting.
void CurlHttpClient::failEvery(const std::string& why) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        for (const auto& [id, request] : queued_) {
            inFlight_.erase(id);
            if (cancelled_.erase(id) == 0) finished_[id] = platform::HttpResult{false, 0, "", why};
        }
        queued_.clear();
        queuedOrStopping_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    }
}

void CurlHttpClient::startQueued(const Library& curl, std::map<void*, Transfer*>& running) {
    std::vector<std::pair<platform::HttpRequestId, platform::HttpRequest>> queued;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole queue in one swap keeps the lock short, so callers do not wait while
        // the handles are set up.
        queued.swap(queued_);
    }
    for (auto& [id, request] : queued) {
        auto t = std::make_unique<Transfer>(curl);
        t->id = id;
        t->maxBody = request.maxBodyBytes;
        t->easy = curl.easy_init();
        CURL* e = t->easy;
        // libcurl copies string options, so the request may go away after this loop.
        curl.easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl.easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
        curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
        curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutMs));
        curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
        // several threads.
        curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(e, CURLOPT_USERAGENT, "Starfall");
        curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
        curl.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl.multi_add_handle(multiOf(multi_), e);
        // Ownership passes to the map as a raw pointer, and from here finish is what deletes it.
        running[e] = t.release();
    }
}

void CurlHttpClient::transfer(const Library& curl) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // multi_ is set before curl_ and under the same lock, because wake() takes a set curl_ to
        // mean that multi_ is usable.
        multi_ = curl.multi_init();
        curl_ = &curl;
    }
    std::map<void*, Transfer*> running;  // by easy handle
    // Takes the easy handle out of the multi handle before the Transfer's destructor cleans it up,
    // the order libcurl requires. Returns the next iterator so that loops can erase as they go.
    auto finish = [&](auto it) {
        curl.multi_remove_handle(multiOf(multi_), it->second->easy);
        delete it->second;
        return running.erase(it);
    };
    while (true) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
        }
        startQueued(curl, running);
        int active = 0;
        curl.multi_perform(multiOf(multi_), &active);
        int left = 0;
        while (CURLMsg* message = curl.multi_info_read(multiOf(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = running.find(message->easy_handle);
            if (it == running.end()) continue;
            // Built before finish, which frees the easy handle and the body the result is made
            // from.
            platform::HttpResult r = it->second->result(message->data.result);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                inFlight_.erase(it->second->id);
                // A request cancelled while it was completing leaves no result, and its mark is
                // removed with it.
                if (cancelled_.erase(it->second->id) == 0) finished_[it->second->id] = std::move(r);
            }
            finish(it);
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Ends cancelled transfers that are still running. One cancelled while queued is also
            // caught here, having been started first. finish takes no lock itself, so it can be
            // called with the mutex held.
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
        // Returns early on network activity, on libcurl's own timers or on a wakeup. A wakeup sent
        // before this call is kept for it, so a request queued since startQueued does not wait out
        // the second.
        curl.multi_poll(multiOf(multi_), nullptr, 0, kIdleWaitMs, nullptr);
    }
    // On stopping, unfinished transfers are dropped without a result, and they must leave the
    // multi handle before it is cleaned up.
    for (auto it = running.begin(); it != running.end();) it = finish(it);
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared under the lock before the cleanup, so a later wake() cannot reach the freed handle.
    curl_ = nullptr;
    curl.multi_cleanup(multiOf(multi_));
    multi_ = nullptr;
}
