/*
 * Gives the fuzz targets a throwaway data directory and a check that aborts the process when it
 * fails.
 */
#include "fuzz/FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"

namespace fuzz {

std::string PrepareDataDirectory() {
    std::string dir = (std::filesystem::temp_directory_path() / "nextbots-fuzz-XXXXXX").string();
    if (!::mkdtemp(dir.data())) std::abort();
    engine::DataDirectory::Set(dir);
    engine::Log::SetQuiet(std::getenv("FUZZ_LOG") == nullptr);
    // Removed when the process ends normally; a crash leaves it for a look.
    static const std::string kept = dir;
    // A lambda passed to atexit can capture nothing, so it reads the static, which is built before
    // the registration and therefore destroyed only after the handler has run.
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(kept, error);
    });
    return dir + "/";
}

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
