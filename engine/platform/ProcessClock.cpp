#include "engine/platform/ProcessClock.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace engine::ProcessClock {
namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point kLoaded = Clock::now();

double Since(Clock::time_point then) {
    return std::chrono::duration<double, std::milli>(Clock::now() - then).count();
}

#if defined(__linux__)
// The kernel's start time of this process, in milliseconds since boot; negative if unknown.
double StartedAfterBoot() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1.0;
    // The command name is in parentheses and may hold spaces: fields count from after it.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // The start time is the 22nd field of the line, the 20th after the name; the kernel
    // counts it in clock ticks, so it is known to a tick (10 ms on most systems).
    for (int i = 0; i < 19 && fields >> field; ++i) {
    }
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return -1.0;
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}
#endif

}  // namespace

double WallMilliseconds() {
#if defined(__linux__)
    static const double started = StartedAfterBoot();
    timespec now{};
    if (started >= 0.0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 -
               started;
#endif
    return Since(kLoaded);
}

double CpuMilliseconds() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace engine::ProcessClock
