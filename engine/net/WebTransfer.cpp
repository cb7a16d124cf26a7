/*
 * Sets up a libcurl easy handle, gathers what it receives and turns the outcome into a
 * WebResponse. The constructor sets options and headers, SetPost must come before the transfer
 * starts, Receive collects the body while it runs, and Finish settles the response afterwards.
 * libcurl keeps raw pointers to this object's error buffer, body and header list, so the object
 * must outlive the transfer.
 */
#include "engine/net/WebTransfer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// A body larger than this is refused: no service the game talks to sends one.
constexpr size_t kMaxBodyBytes = 16u << 20;
constexpr long kMaxRedirects = 5;

// A line break inside a header would let outside text add headers of its own.
bool IsSafeHeader(const std::string& line) {
    return line.find_first_of("\r\n") == std::string::npos;
}
}  // namespace

WebTransfer::WebTransfer(std::string url, const Headers& headers, float timeoutSeconds,
                         WebCallback done)
    : url_(std::move(url)), handle_(curl_easy_init()), done_(std::move(done)) {
    curl_easy_setopt(handle_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(handle_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(handle_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle_, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for timeouts, which would be unsound with transfers on a
    // worker thread.
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    // Zero would mean no timeout at all.
    const long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000.f));
    curl_easy_setopt(handle_, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(handle_, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &WebTransfer::Receive);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
    for (const std::string& line : headers) {
        if (IsSafeHeader(line))
            headers_ = curl_slist_append(headers_, line.c_str());
        else
            Log::Error("web request ", Describe(), ": header with a line break dropped");
    }
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
}

WebTransfer::~WebTransfer() {
    // The handle goes first because it still points at the header list.
    curl_easy_cleanup(handle_);
    curl_slist_free_all(headers_);
}

void WebTransfer::SetPost(std::string body, const std::string& contentType) {
    method_ = "POST";
    body_ = std::move(body);
    const std::string type = "Content-Type: " + contentType;
    if (IsSafeHeader(type))
        headers_ = curl_slist_append(headers_, type.c_str());
    else
        Log::Error("web request ", Describe(), ": content type with a line break dropped");
    // Without this, libcurl waits for a "100 Continue" that many servers never send.
    headers_ = curl_slist_append(headers_, "Expect:");
    // Set again because the list pointer was null if the constructor added no header, and the
    // appends above then created the list.
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    // The body is not copied, so body_ must stay unchanged until the transfer ends. The explicit
    // size lets it contain zero bytes.
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, body_.data());
}

size_t WebTransfer::Receive(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<WebTransfer*>(self);
    const size_t bytes = size * count;
    // Accepting fewer bytes than offered makes libcurl abort with a write error, which Finish then
    // reports. A body of exactly 16 MiB still passes.
    if (transfer.response_.body.size() + bytes > kMaxBodyBytes) return 0;
    transfer.response_.body.append(data, bytes);
    return bytes;
}

void WebTransfer::Finish(CURLcode result) {
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &response_.status);
    // An HTTP error such as 404 is still CURLE_OK: status and body stay, and the error remains
    // empty.
    if (result == CURLE_OK) return;
    response_.error = errorText_[0] ? errorText_ : curl_easy_strerror(result);
    // A transfer can break after its status arrived, say a 200 followed by a timeout, so the
    // status and partial body are wiped.
    response_.status = 0;
    response_.body.clear();
}

std::string WebTransfer::Describe() const {
    CURLU* parts = curl_url();
    std::string shown = "(an address that does not parse)";
    char* text = nullptr;
    if (curl_url_set(parts, CURLUPART_URL, url_.c_str(), 0) == CURLUE_OK) {
        // Setting a part to null removes it from the parsed address before it is put together
        // again.
        for (CURLUPart secret :
             {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_QUERY, CURLUPART_FRAGMENT})
            curl_url_set(parts, secret, nullptr, 0);
        if (curl_url_get(parts, CURLUPART_URL, &text, 0) == CURLUE_OK) shown = text;
    }
    curl_free(text);
    curl_url_cleanup(parts);
    return method_ + " " + shown;
}

}  // namespace engine
