/*
 * Shrinks RGBA images level by level on the CPU and uploads them to whichever texture is bound.
 * Half makes one level, Below repeats it down to a single texel, and Upload and UploadLayers send
 * the results with sizes they halve again themselves. That halving has to match Half's, or the
 * sizes given to GL would disagree with the data.
 */
#include "engine/render/Mipmaps.h"

#include <algorithm>
#include <cstddef>

#include "engine/platform/GL.h"

namespace engine::Mipmaps {

std::vector<std::uint8_t> Half(const std::uint8_t* rgba, int width, int height) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    std::vector<std::uint8_t> level(static_cast<std::size_t>(w) * h * 4);
    const auto at = [rgba, width](int x, int y, int c) -> int {
        return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c];
    };
    for (int y = 0; y < h; ++y) {
        // The clamp keeps a side of one texel inside the image: with height 1 both y0 and y1 are
        // 0, so the row is averaged with itself.
        const int y0 = std::min(y * 2, height - 1), y1 = std::min(y * 2 + 1, height - 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(x * 2, width - 1), x1 = std::min(x * 2 + 1, width - 1);
            for (int c = 0; c < 4; ++c) {
                const int sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                // Adding 2 before dividing rounds to nearest, halves upwards: a sum of 6 gives 2,
                // a sum of 5 gives 1. Four texels of 255 give 1022 / 4 = 255, so the cast never
                // overflows.
                level[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return level;
}

Levels Below(const std::uint8_t* rgba, int width, int height) {
    Levels levels;
    // Runs until both sides are 1, the shorter one waiting at 1: 8x2 gives 4x1, 2x1 and 1x1. A 1x1
    // image has no levels below it.
    while (width > 1 || height > 1) {
        levels.push_back(Half(levels.empty() ? rgba : levels.back().data(), width, height));
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    return levels;
}

void Upload(const std::uint8_t* rgba, int width, int height, bool mipmapped, int filledRows,
            const Levels& below) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage is allocated without data, then the filled rows are copied: 100 rows of a 1024x1024
    // atlas send 409,600 bytes instead of 4,194,304. A negative count means the whole image.
    // Mipmapped textures ignore the count, as their levels are made from every row.
    if (!mipmapped && filledRows >= 0 && filledRows < height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        if (filledRows > 0)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, filledRows, GL_RGBA, GL_UNSIGNED_BYTE,
                            rgba);
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (!mipmapped) return;
    // `built` owns levels made here and must outlive the loop; the reference picks it or the
    // caller's without a copy.
    const Levels built = below.empty() ? Below(rgba, width, height) : Levels{};
    const Levels& levels = below.empty() ? built : below;
    for (std::size_t index = 0; index < levels.size(); ++index) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(index + 1), GL_RGBA8, width, height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, levels[index].data());
    }
}

void UploadLayers(const std::uint8_t* rgba, int width, int height, int layers, bool mipmapped) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, width, height, layers, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba);
    if (!mipmapped) return;
    const std::size_t layerSize = static_cast<std::size_t>(width) * height * 4;
    std::vector<Levels> below;
    for (int layer = 0; layer < layers; ++layer)
        below.push_back(Below(rgba + layerSize * layer, width, height));
    std::vector<std::uint8_t> level;
    // All layers share one size and so one number of levels, which lets the first stand for the
    // rest.
    for (std::size_t index = 0; index < below.front().size(); ++index) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        level.clear();
        // GL takes one level of all layers as a single block, in layer order: three 4x4 layers
        // give 3 x 16 = 48 bytes at level 1.
        for (const Levels& levels : below)
            level.insert(level.end(), levels[index].begin(), levels[index].end());
        glTexImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(index + 1), GL_RGBA8, width, height,
                     layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
}

}  // namespace engine::Mipmaps
