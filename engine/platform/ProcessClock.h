#pragma once
// How long the process has run, for start-up figures in the log: wall time since the system
// started it (dynamic loading included) and the CPU time all its threads have used.
namespace engine::ProcessClock {

// Milliseconds since the process was started; on systems that do not say when, since the
// program's static data was set up.
double WallMilliseconds();
// Milliseconds of CPU used by every thread of the process so far (the driver's included).
double CpuMilliseconds();

}  // namespace engine::ProcessClock
