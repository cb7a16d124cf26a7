#include "engine/platform/DriverPreload.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <thread>

namespace engine::DriverPreload {
namespace {

// Joined at exit too, should the window never open.
struct Loader {
    std::thread thread;
    ~Loader() {
        if (thread.joinable()) thread.join();
    }
} loader;

// What SDL opens for an X11 GL window, GLVND's Mesa vendor and Mesa's DRI driver, with the
// flags their own loaders use. Every Mesa DRI driver is one file under many names: any one
// name loads the driver of every chip. The handles stay open, the driver is in use till exit.
void Load() {
    dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
#ifdef NEXTBOTS_DRI_DRIVER_DIR
    const std::string driver = std::string(NEXTBOTS_DRI_DRIVER_DIR) + "/swrast_dri.so";
    std::error_code error;
    if (std::filesystem::exists(driver, error)) dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL);
#endif
}

}  // namespace

void Start() {
    if (!loader.thread.joinable()) loader.thread = std::thread(Load);
}

void Finish() {
    if (loader.thread.joinable()) loader.thread.join();
}

}  // namespace engine::DriverPreload
