#pragma once
// Plain diagnostic lines to stderr and, once a file is set, to the log file. Any thread may
// write; each line stays whole.
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning, Error };

    // Each run starts a new log file; older ones are kept as "log.1.txt" (the last run) to
    // "log.3.txt", and a run that writes more than kMostBytes starts another one.
    static constexpr int kKeptFiles = 3;
    static constexpr std::size_t kMostBytes = 4 << 20;

    // Writes every later line to `path` as well (the data directory's log file); "" stops.
    static void SetFile(const std::string& path);
    // Stops writing lines to stderr (benchmarks); the file keeps them.
    static void SetQuiet(bool quiet);
    static void Write(Level level, std::string_view line);

    template <class... A>
    static void Info(const A&... parts) {
        Write(Level::Info, Join(parts...));
    }
    template <class... A>
    static void Warning(const A&... parts) {
        Write(Level::Warning, Join(parts...));
    }
    template <class... A>
    static void Error(const A&... parts) {
        Write(Level::Error, Join(parts...));
    }

private:
    template <class... A>
    static std::string Join(const A&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

}  // namespace engine
