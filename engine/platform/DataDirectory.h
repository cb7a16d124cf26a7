#pragma once
// Where the player's files live (preferences, the save file, the log). The platform's
// per-user directory (SDL_GetPrefPath: $XDG_DATA_HOME/nextbots on Linux) unless the app
// set another one (--data-dir); it exists once Get has returned it.
#include <string>

namespace engine {

class DataDirectory {
public:
    static constexpr const char* kAppName = "nextbots";

    // Overrides the directory; empty goes back to the platform's own.
    static void Set(std::string directory);
    // The directory with a trailing '/'; "./" with an error line if it cannot be made.
    static std::string Get();

private:
    static std::string PlatformDirectory();

    static inline std::string directory_;
};

}  // namespace engine
