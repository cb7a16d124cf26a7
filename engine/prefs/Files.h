#pragma once
// Whole-file reads and crash-safe whole-file writes for saved data. Every failure is
// logged once with the path and the reason; nothing here throws.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    static bool Exists(const std::string& path);
    // The whole file as bytes; nullopt (logged) when it is missing or cannot be read.
    static std::optional<std::string> ReadText(const std::string& path);
    // Replaces the file so that a crash at any moment leaves either the old or the new whole
    // content: temporary file in the same folder, write, fsync, rename, fsync of the folder.
    // False (logged) on failure, with the old file untouched.
    static bool WriteAtomic(const std::string& path, std::string_view text);
    // Renames a damaged file to "<path>.broken-<UTC date-time>" so its data is kept;
    // returns the new path, or nullopt (logged).
    static std::optional<std::string> MoveAside(const std::string& path);
};

}  // namespace engine
