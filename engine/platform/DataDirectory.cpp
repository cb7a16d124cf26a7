/*
 * Settles where the player's files go: Get creates the directory the app has set, or asks SDL for
 * the per-user one when none is set. Either failure is logged and falls back to the working
 * directory.
 */
#include "engine/platform/DataDirectory.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

void DataDirectory::Set(std::string directory) {
    // The trailing slash lets callers append a file name directly. An empty string stays empty, as
    // Get reads that as no override.
    if (!directory.empty() && directory.back() != '/') directory += '/';
    directory_ = std::move(directory);
}

std::string DataDirectory::Get() {
    if (directory_.empty()) return PlatformDirectory();
    std::error_code error;
    std::filesystem::create_directories(directory_, error);
    if (error) {
        Log::Error("DataDirectory: cannot create ", directory_, ": ", error.message());
        return "./";
    }
    return directory_;
}

std::string DataDirectory::PlatformDirectory() {
    // SDL makes the directory; it needs no SDL_Init.
    char* path = SDL_GetPrefPath("", kAppName);
    if (!path) {
        Log::Error("DataDirectory: no per-user directory: ", SDL_GetError());
        return "./";
    }
    std::string directory = path;
    SDL_free(path);
    return directory;
}

}  // namespace engine
