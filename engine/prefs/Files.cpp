#include "engine/prefs/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string Reason() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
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
    std::string name = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return {};
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("cannot read ", path, ": ", Reason());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Log::Error("cannot read ", path, ": read failed");
        return std::nullopt;
    }
    return text.str();
}

bool Files::WriteAtomic(const std::string& path, std::string_view text) {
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
    if (!SyncFolder(FolderOf(path))) {
        Log::Error("cannot sync the folder of ", path, ": ", Reason());
        return false;
    }
    return true;
}

std::optional<std::string> Files::MoveAside(const std::string& path) {
    const std::string base = path + ".broken-" + UtcStamp();
    std::string aside = base;
    for (int n = 2; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::Error("cannot move ", path, " aside: ", Reason());
        return std::nullopt;
    }
    return aside;
}

}  // namespace engine
