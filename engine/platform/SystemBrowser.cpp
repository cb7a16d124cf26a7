/*
 * Passes an address to SDL only after checking its scheme and characters; a refusal and an SDL
 * failure are both logged and return false.
 */
#include "engine/platform/SystemBrowser.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

bool SystemBrowser::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(rest.begin(), rest.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below a
        // space without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u == 0x7f;
    });
}

bool SystemBrowser::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Error("SystemBrowser: refusing to open ", url, ": not an http(s) address");
        return false;
    }
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Error("SystemBrowser: cannot open ", text, ": ", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
