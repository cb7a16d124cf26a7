#pragma once
// Mipmap levels built on the CPU with the box filter glGenerateMipmap applies. Drivers that
// filter on the GPU build a blit pipeline the first time they are asked (a shader compile on
// software and many mobile drivers), which costs more at start-up than the filtering itself.
#include <cstdint>
#include <vector>

namespace engine::Mipmaps {

// The level below an RGBA image: each texel the rounded mean of the 2×2 above it, the last
// row or column repeated on an odd side; max(size / 2, 1) on each side.
std::vector<std::uint8_t> Half(const std::uint8_t* rgba, int width, int height);

// Every level below an RGBA image, each the Half of the one above, down to 1×1.
using Levels = std::vector<std::vector<std::uint8_t>>;
Levels Below(const std::uint8_t* rgba, int width, int height);

// Uploads RGBA pixels into the bound 2D texture as level 0 and, when asked, every level below:
// `below` when it holds them (worked out ahead, off the main thread), else built here.
// Without mipmaps only the first `filledRows` rows are copied (the rest left undefined), so a
// mostly empty atlas costs what it holds.
void Upload(const std::uint8_t* rgba, int width, int height, bool mipmapped, int filledRows = -1,
            const Levels& below = {});

// Uploads `layers` RGBA pictures of width x height, one after another in `rgba`, into the bound
// 2D texture array, each with its own levels below when asked.
void UploadLayers(const std::uint8_t* rgba, int width, int height, int layers, bool mipmapped);

}  // namespace engine::Mipmaps
