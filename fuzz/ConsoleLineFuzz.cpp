// Console input: one script (lines split on ';' and new lines) run on the headless game's own
// console, its waits cut short after a few frames. `round.sim` plays a whole round by design
// and is left to its tests.
#include <string>

#include "engine/core/Console.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/HeadlessGame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::HeadlessGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Scene& scene = fuzz::HeadlessGame();
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (script.find("round.sim") != std::string::npos) return 0;
    engine::Console console;
    console.SetOutput([](std::string_view) {});
    fuzz::RegisterCommands(console, scene);
    console.Enqueue(script);
    for (int frame = 0; frame < 20 && !console.Idle() && !console.QuitRequested(); ++frame) {
        console.Pump();
        fuzz::Frames(scene, 1);
    }
    return 0;
}
