#pragma once
// Opening the window loads the OpenGL driver, the biggest load of start-up: Mesa's DRI driver
// brings LLVM with it, some 50 ms of mapping and relocating on the main thread. Loading those
// libraries on a thread while the engine and SDL start up leaves the window only to find them
// loaded. A library that is not there is skipped, and SDL loads whatever the system uses.
namespace engine::DriverPreload {

// Starts loading on a thread; windowed runs call it first thing, once.
void Start();
// Waits until the thread is done (before the window asks for the driver).
void Finish();

}  // namespace engine::DriverPreload
