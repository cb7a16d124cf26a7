#include "app/HeadlessRunner.h"

#include <iostream>
#include <string>

namespace {
constexpr float kFrameSeconds = 1.f / 60.f;

bool LimitReached(const RunOptions& options, long frames) {
    if (options.frames && frames >= *options.frames) return true;
    return options.seconds &&
           frames * static_cast<double>(kFrameSeconds) >= *options.seconds - 1e-9;
}
}  // namespace

int RunHeadless(engine::Scene& scene, engine::Console& console, const RunOptions& options) {
    const bool limited = options.frames || options.seconds;
    bool inputOpen = true;
    long frames = 0;
    console.Enqueue(options.exec);
    while (!console.QuitRequested() && !LimitReached(options, frames)) {
        console.Pump();
        if (console.QuitRequested()) break;
        if (console.Idle()) {
            // Standard input is read only when the script has nothing left to wait for, so a
            // run with the same seed and input is the same run.
            std::string line;
            if (inputOpen && std::getline(std::cin, line)) {
                console.Enqueue(line);
                continue;
            }
            inputOpen = false;
            if (!limited) break;
        }
        scene.Frame(kFrameSeconds);
        ++frames;
    }
    scene.SendApplicationQuit();
    return console.Failures() > 0 ? 1 : 0;
}
