/*
 * Checks an address by letting libcurl's URL parser split it, then testing the scheme and host it
 * found. The first test to fail writes the reason and ends the check; on success `reason` is left
 * untouched.
 */
#include "engine/net/WebAddress.h"

#include <curl/curl.h>

#include <memory>

namespace engine {

namespace {
// A part that is missing or cannot be read comes back as an empty string, which is how the caller
// detects an address with no host.
std::string Part(CURLU* parts, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(parts, which, &text, 0) != CURLUE_OK) return {};
    std::string value = text;
    curl_free(text);
    return value;
}
}  // namespace

bool IsWebAddress(const std::string& url, std::string& reason) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), curl_url_cleanup);
    // Without a scheme, curl would guess one; an endpoint names its own.
    if (curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return reason = "not a web address", false;
    const std::string scheme = Part(parts.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https")
        return reason = "only http and https addresses are used, not " + scheme, false;
    if (Part(parts.get(), CURLUPART_HOST).empty()) return reason = "no host in the address", false;
    return true;
}

}  // namespace engine
