/*
 * Stores running totals of both clocks at each mark and turns them into the time spent per stage
 * only when the summary is built.
 */
#include "engine/platform/StartupStages.h"

#include <ctime>
#include <vector>

#include "engine/platform/ProcessClock.h"

namespace engine::StartupStages {
namespace {

struct Stage {
    // Only the pointer is kept, so the name must outlive the list, as a string literal does.
    const char* name;
    double cpu;   // main thread's CPU at the mark
    double wall;  // since the process started
};

std::vector<Stage> stages;

double MainThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

void Mark(const char* name) {
    stages.push_back({name, MainThreadCpuMilliseconds(), ProcessClock::WallMilliseconds()});
}

std::string Summary() {
    std::string text;
    // Starting from zero gives the first stage everything before its mark. Totals of 40/100 and
    // 70/250 read as 40/100 and then 30/150.
    Stage before{"", 0.0, 0.0};
    for (const Stage& stage : stages) {
        if (!text.empty()) text += ", ";
        text += std::string(stage.name) + " " +
                std::to_string(static_cast<int>(stage.cpu - before.cpu)) + "/" +
                std::to_string(static_cast<int>(stage.wall - before.wall));
        before = stage;
    }
    return text;
}

}  // namespace engine::StartupStages
