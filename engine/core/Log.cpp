/*
 * Sends prefixed lines to stderr and to one log file that is rotated on opening. The file state,
 * mutex and quiet flag are function-local statics, built on first use. SetFile and Write take the
 * lock before they touch the file; Open and Rotate rely on it being held already.
 */
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {

namespace {
struct LogFile {
    std::ofstream stream;
    std::string path;
    std::uintmax_t written = 0;
};
LogFile& Current() {
    static LogFile file;
    return file;
}
std::ofstream& File() {
    return Current().stream;
}

// "log.txt" keeps its older runs as "log.1.txt" (the last) up to "log.<kKeptFiles>.txt".
std::string Numbered(const std::string& path, int n) {
    // logs/log.txt with n 2 becomes logs/log.2.txt.
    const std::filesystem::path p(path);
    return (p.parent_path() /
            (p.stem().string() + "." + std::to_string(n) + p.extension().string()))
        .string();
}

void Rotate(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(Numbered(path, Log::kKeptFiles), error);
    // Works from the oldest down so that no rename lands on a file still to be moved: 2 to 3, then
    // 1 to 2. Errors are ignored, as a first run has no older files.
    for (int n = Log::kKeptFiles - 1; n >= 1; --n)
        std::filesystem::rename(Numbered(path, n), Numbered(path, n + 1), error);
    std::filesystem::rename(path, Numbered(path, 1), error);
}

void Open(const std::string& path) {
    LogFile& file = Current();
    file.stream.close();
    Rotate(path);
    file.path = path;
    file.written = 0;
    file.stream.open(path, std::ios::trunc);
}
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            return "error: ";
        default:
            return "";
    }
}
}  // namespace

void Log::SetFile(const std::string& path) {
    {
        // Scoped so that the lock is released before Write takes it again; std::mutex is not
        // recursive.
        const std::lock_guard lock(Lock());
        if (path.empty()) {
            File().close();
            return;
        }
        Open(path);
        if (File()) return;
    }
    Write(Level::Warning, "cannot open log file " + path);
}

void Log::SetQuiet(bool quiet) {
    Quiet() = quiet;
}

void Log::Write(Level level, std::string_view line) {
    const std::lock_guard lock(Lock());
    if (!Quiet()) std::cerr << Prefix(level) << line << '\n';
    LogFile& file = Current();
    if (!file.stream.is_open()) return;
    file.stream << Prefix(level) << line << std::endl;
    // A long run starts a new file rather than fill the disk.
    file.written += std::char_traits<char>::length(Prefix(level)) + line.size() + 1;
    // Tested after the line is written, so a file can pass 4194304 bytes by part of its last line.
    if (file.written > kMostBytes) Open(file.path);
}

}  // namespace engine
