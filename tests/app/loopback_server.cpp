// One connection at a time is plenty for the lookups; silent and endless replies hold it until stopped.
#include "loopback_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// Listens on the loopback address and serves one connection after another on a worker thread.
// run() accepts, serve() reads a request up to the blank line after its headers, records the
// target, asks the handler for a reply and plays it out. The loops watch stopping_, which the
// destructor sets; mutex_ guards the recorded targets, which the test's thread may read meanwhile.
constexpr int kPollMs = 20;

// True also on a hang-up or an error, which the accept or recv that follows then reports. A
// timeout gives false, and the callers' loops look at stopping_ again.
bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, kPollMs) > 0;
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in the address is still zero, so the system picks a free one; getsockname reads
    // back which.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // The thread starts last, since run() uses listener_ at once.
    worker_ = std::thread([this] { run(); });
}

// The order matters: the flag ends the loops, the join waits for the worker, and the listener
// closes once nothing polls it.
LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    worker_.join();
    ::close(listener_);
}

std::vector<std::string> LoopbackServer::targets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
}

void LoopbackServer::run() {
    while (!stopping_) {
        if (!readable(listener_)) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        // Closing here covers every early return of serve().
        serve(connection);
        ::close(connection);
    }
}

void LoopbackServer::serve(int connection) {
    std::string request;
    char buffer[1024];
    while (!stopping_ && request.find("\r\n\r\n") == std::string::npos) {
        if (!readable(connection)) continue;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // For "GET /a?b=1 HTTP/1.1" the spaces stand at 3 and 10, so six characters from 4 give
    // "/a?b=1".
    const auto first = request.find(' ');
    const std::string target = request.substr(first + 1, request.find(' ', first + 1) - first - 1);
    {
        // The lock ends before the handler runs, so a handler may call targets() itself.
        std::lock_guard<std::mutex> lock(mutex_);
        targets_.push_back(target);
    }
    const Reply reply = handler_(target);
    // MSG_NOSIGNAL turns a write to a closed connection into a failed send; SIGPIPE would end the
    // test process.
    auto send = [&](const std::string& data) {
        return ::send(connection, data.data(), data.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(data.size());
    };
    switch (reply.kind) {
        case Reply::Kind::Silent:
            // Until the client gives up and closes.
            while (!stopping_) {
                if (readable(connection) && ::recv(connection, buffer, sizeof buffer, 0) <= 0) return;
            }
            return;
        case Reply::Kind::Endless: {
            // With no Content-Length the body lasts until the connection closes.
            send("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n");
            const std::string chunk(4096, 'x');
            while (!stopping_ && send(chunk)) {
            }
            return;
        }
        case Reply::Kind::Answer:
            send("HTTP/1.1 " + std::to_string(reply.status) + " Answer\r\nContent-Length: " +
                 std::to_string(reply.body.size()) + "\r\nConnection: close\r\n" +
                 (reply.location.empty() ? "" : "Location: " + reply.location + "\r\n") + "\r\n" +
                 reply.body);
            return;
    }
}
