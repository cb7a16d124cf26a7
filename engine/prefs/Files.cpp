/*
 * Reads whole regular files and replaces them so that a crash leaves either the old text or the
 * new, not a mixture. WriteAtomic syncs a temporary file, renames it over the target and then
 * syncs the folder, and that order is what gives the guarantee. The helpers leave the cause of a
 * failure in errno, which has to last until the public methods log it through Reason.
 */
#include "engine/prefs/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {

// mkstemp fills in the six X's.
constexpr std::string_view kTemporarySuffix = ".tmp-XXXXXX";

std::string Reason() {
    return std::strerror(errno);
}

// A write may take only part of the text, so the loop goes on from where it stopped; a signal's
// interruption is no failure. Empty text succeeds without a write.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<std::string> ReadAll(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::nullopt;
    if (!S_ISREG(status.st_mode)) {
        // A folder can be opened for reading, so it is turned away here. No call has failed, so
        // errno is set by hand to give the log a reason.
        errno = EISDIR;
        return std::nullopt;
    }
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path, and an empty string cannot be opened as a folder.
    return folder.empty() ? "." : folder;
}

// Temporary files of writes cut short by a crash; only this program writes them.
void RemoveStaleTemporaries(const std::string& path) {
    const std::string file = std::filesystem::path(path).filename().string();
    const std::string prefix = file + std::string(kTemporarySuffix.substr(0, 5));
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), error)) {
        const std::string name = entry.path().filename().string();
        // For "a.txt" this matches "a.txt.tmp-" plus six characters, 16 in all.
        if (name.size() == file.size() + kTemporarySuffix.size() && name.starts_with(prefix))
            std::filesystem::remove(entry.path(), error);
    }
}

// The rename is only durable once the folder's own entry list reaches the disk.
bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Writes and syncs a fresh temporary file next to `path`; returns its name or "" on failure.
std::string WriteTemporary(const std::string& path, std::string_view text) {
    // The temporary file shares the target's folder because rename does not work across file
    // systems.
    std::string name = path + std::string(kTemporarySuffix);
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return {};
    // Synced before the rename; otherwise a crash could leave the final name on a file whose data
    // never reached the disk.
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // The close and unlink below can overwrite errno.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (ok && closed) return name;
    ::unlink(name.c_str());
    errno = savedErrno;
    return {};
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("cannot read ", path, ": ", Reason());
        return std::nullopt;
    }
    std::optional<std::string> text = ReadAll(fd);
    if (!text) Log::Error("cannot read ", path, ": ", Reason());
    ::close(fd);
    return text;
}

bool Files::WriteAtomic(const std::string& path, std::string_view text) {
    // Writes to the same path must not overlap: this would delete the other's temporary file
    // before its rename.
    RemoveStaleTemporaries(path);
    const std::string temporary = WriteTemporary(path, text);
    if (temporary.empty()) {
        Log::Error("cannot write ", path, ": ", Reason());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("cannot replace ", path, ": ", Reason());
        ::unlink(temporary.c_str());
        return false;
    }
    // On failure here the new text is already in place, but the rename may not survive a power
    // cut.
    if (!SyncFolder(FolderOf(path))) {
        Log::Error("cannot sync the folder of ", path, ": ", Reason());
        return false;
    }
    return true;
}

std::optional<std::string> Files::MoveAside(const std::string& path) {
    const std::string base = path + ".broken-" + UtcStamp();
    std::string aside = base;
    // A name already taken within the same second gets "-2", then "-3" and so on, since rename
    // would replace the earlier file.
    for (int n = 2; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("cannot move ", path, " aside: ", Reason());
        return std::nullopt;
    }
    return aside;
}

}  // namespace engine
