#pragma once
// The game in a window: real time, 60 frames per second (30 in battery mode), vsync where
// the display allows and a frame limiter otherwise. While the app is in the background or
// minimized no frame runs. The OpenGL context exists only once the window is open, so
// systems create their GL objects on their first Present.
#include <functional>

#include "app/RunOptions.h"
#include "engine/core/Console.h"
#include "engine/core/Scene.h"

// Opens the window, registers the platform commands bound to it and runs frames until the
// window closes, `quit`, or the frame or seconds limit; every way out sends the application
// quit event (which saves). `windowOpened` runs once the window and its GL context exist,
// before the first frame (the drawing systems need the context). Returns 1 if the window
// cannot open or a command failed, else 0.
int RunWindowed(engine::Scene& scene, engine::Console& console, const RunOptions& options,
                const std::function<void()>& windowOpened = {});
