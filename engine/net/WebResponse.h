#pragma once
// What a finished web request hands to its callback on the main thread.
#include <functional>
#include <string>

namespace engine {

struct WebResponse {
    long status = 0;  // the HTTP status; 0 when no response arrived
    std::string body;
    std::string error;  // why no response arrived (timeout, refused, TLS); empty otherwise

    // A response arrived with a 2xx status.
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

using WebCallback = std::function<void(const WebResponse&)>;

}  // namespace engine
