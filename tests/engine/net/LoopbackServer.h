#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: accepts one connection at a time, reads the
// whole request, records it, and sends the configured reply (or holds the connection silent).
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool answers = true;  // false: read the request, then never reply
    };

    explicit LoopbackServer(Reply reply);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path) const;
    // Raw requests received so far: request line, headers, blank line, body.
    std::vector<std::string> Requests() const;

private:
    void Serve();
    void Handle(int connection);

    Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<int> silent_;  // connections held open without a reply
    std::thread thread_;
};
