#pragma once
// PNG pictures of frames (stb_image_write). A file that cannot be written is logged with its
// path and nothing else happens.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Screenshot {
public:
    // `rgba` holds `height` rows of `width` pixels, top row first.
    static bool WritePng(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
