#pragma once
// Where start-up goes, stage by stage, for the log: each mark ends a stage and notes the main
// thread's CPU time and the wall time since the process started. Marks come from the main
// thread only (its CPU clock is the one read).
#include <string>

namespace engine::StartupStages {

// Ends the stage called `name` now.
void Mark(const char* name);
// "name cpu/wall, ..." in milliseconds spent in each stage, in the order marked.
std::string Summary();

}  // namespace engine::StartupStages
