#pragma once
// Opens web pages in the system browser through SDL_OpenURL (no shell is involved). Only
// plain http(s) addresses are opened: anything else is logged and refused.
#include <string_view>

namespace engine {

class SystemBrowser {
public:
    static bool Open(std::string_view url);
    // http:// or https://, a host, and no control characters or spaces.
    static bool IsWebAddress(std::string_view url);
};

}  // namespace engine
