/*
 * A background thread runs Serve, which hands each accepted connection to Handle; Handle takes the
 * text from ReadRequest, stores it, then replies or parks the socket. The socket is bound and
 * listening before the thread starts, so Url works as soon as the constructor returns. The request
 * list is shared with the test's thread and guarded by the mutex.
 */
#include "tests/engine/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::string ReadRequest(int connection) {
    std::string data;
    char buffer[4096];
    // npos means the header end has not been seen, so the loop keeps receiving until the total
    // size is known.
    std::size_t wanted = std::string::npos;
    while (data.size() < wanted) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
        const std::size_t end = data.find("\r\n\r\n");
        if (end == std::string::npos || wanted != std::string::npos) continue;
        // The match is case-sensitive, and 16 is its length. Not found gives npos, which is not
        // below end, so the body counts as empty.
        const std::size_t length = data.find("Content-Length: ");
        const std::size_t body =
            length < end ? std::strtoul(data.c_str() + length + 16, nullptr, 10) : 0;
        // Headers ending at 100 with a length of 33 give 100 + 4 + 33 = 137 bytes.
        wanted = end + 4 + body;
    }
    return data;
}

}  // namespace

LoopbackServer::LoopbackServer(Reply reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one; getsockname reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t size = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    // Joining first keeps Serve from using a closed socket.
    stopping_ = true;
    thread_.join();
    for (int connection : silent_) ::close(connection);
    ::close(listener_);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackServer::Serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit lets the loop notice stopping_ when no client connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection >= 0) Handle(connection);
    }
}

void LoopbackServer::Handle(int connection) {
    const std::string request = ReadRequest(connection);
    // Held until the reply is sent; a client that has its answer will find its request recorded.
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    if (!reply_.answers) {
        silent_.push_back(connection);
        return;
    }
    const std::string response = "HTTP/1.1 " + std::to_string(reply_.status) +
                                 " Test\r\nContent-Length: " + std::to_string(reply_.body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + reply_.body;
    ::send(connection, response.data(), response.size(), MSG_NOSIGNAL);
    ::close(connection);
}
