#pragma once
// One HTTP(S) request as a libcurl easy handle: TLS verified, http/https only, a whole-request
// timeout, the response body collected in memory. Built on the main thread, run on the worker.
#include <curl/curl.h>

#include <string>
#include <vector>

#include "engine/net/WebResponse.h"

namespace engine {

class WebTransfer {
public:
    using Headers = std::vector<std::string>;  // "Name: value" lines

    WebTransfer(std::string url, const Headers& headers, float timeoutSeconds, WebCallback done);
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    // Turns the request into a POST of `body`.
    void SetPost(std::string body, const std::string& contentType);
    CURL* Handle() const { return handle_; }
    // Called once libcurl is done with the transfer; fills the response.
    void Finish(CURLcode result);
    const WebResponse& Response() const { return response_; }
    const WebCallback& Done() const { return done_; }
    // Method and address without credentials, query or fragment, which may carry keys: what
    // the log may show.
    std::string Describe() const;

private:
    static size_t Receive(char* data, size_t size, size_t count, void* self);

    std::string url_;
    std::string method_ = "GET";
    std::string body_;
    CURL* handle_;
    curl_slist* headers_ = nullptr;
    WebResponse response_;
    WebCallback done_;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
