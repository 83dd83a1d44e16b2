// A small HTTP server on 127.0.0.1 for the tests, answering each path as the test says.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Gives a test a real HTTP peer whose replies it chooses. The test passes a handler, points the
// code under test at base() and can read targets() at any time. The handler runs on the worker
// thread, so what it captures must outlive the server and bear use from there. Copying is off
// because the thread holds a pointer to this object.
class LoopbackServer {
public:
    struct Reply {
        enum class Kind { Answer, Silent, Endless };
        Kind kind = Kind::Answer;
        int status = 200;
        std::string body;
        std::string location;  // for a redirect
    };
    using Handler = std::function<Reply(const std::string& target)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Request targets (path and query) in arrival order.
    std::vector<std::string> targets() const;

    static Reply answer(std::string body, int status = 200) {
        return {Reply::Kind::Answer, status, std::move(body), ""};
    }
    static Reply redirect(std::string location) {
        return {Reply::Kind::Answer, 302, "", std::move(location)};
    }
    // For Silent and Endless, where serve() looks at the kind alone.
    static Reply hold(Reply::Kind kind) { return {kind, 200, "", ""}; }

private:
    void run();
    void serve(int connection);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    std::thread worker_;
};
