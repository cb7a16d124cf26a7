/*
 * Checks that the buffer fits the stated picture size before stb gets it, since stb sees only a
 * pointer and would read past a short one.
 */
#include "engine/platform/Screenshot.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba) {
    // Multiplied as size_t because int could overflow; a negative side wraps here but fails the
    // sign test below.
    const std::size_t expected =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != expected) {
        Log::Error("Screenshot: ", path, ": picture of ", width, "x", height, " has ", rgba.size(),
                   " bytes");
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("Screenshot: cannot write ", path);
        return false;
    }
    return true;
}

}  // namespace engine
