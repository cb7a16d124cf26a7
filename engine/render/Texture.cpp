/*
 * Keeps RGBA pixels in memory and counts their changes, so a GPU copy can be matched by id and
 * refreshed when the version moves. A picture read from a file begins as a size and a decoding
 * job. The first call that needs its pixels or mipmap levels goes through Resolve, which takes the
 * job's result and drops the job. Pictures made from memory have their pixels from the start.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

#include <stb_image.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Atomic, so textures made on different threads still get different ids.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width),
      height_(height),
      pixels_(std::move(rgba)),
      filledRows_(height),
      id_(NextTextureId()) {}

Texture::Texture(int width, int height, std::string path, std::shared_ptr<PictureDecoder::Job> job)
    : width_(width),
      height_(height),
      path_(std::move(path)),
      decoding_(std::move(job)),
      filledRows_(height),
      id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels)) {
        Log::Error("Texture: cannot read ", path, ": ", stbi_failure_reason());
        return nullptr;
    }
    // The constructor for files is private and std::make_shared cannot reach it, hence the plain
    // new.
    return std::shared_ptr<Texture>(new Texture(width, height, path, PictureDecoder::Decode(path)));
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    if (decoding_) Resolve();
    return pixels_;
}

void Texture::Resolve() const {
    DecodedPicture picture = PictureDecoder::Take(*decoding_);
    // Dropped before the result is examined, so a failed decoding is logged once and not tried
    // again.
    decoding_.reset();
    const bool decoded = !picture.rgba.empty();
    // Width and Height have answered from the header since creation, so pixels of another size
    // cannot be taken.
    if (decoded && picture.width == width_ && picture.height == height_) {
        pixels_ = std::move(picture.rgba);
        levelsBelow_ = std::move(picture.below);
        return;
    }
    Log::Error("Texture: cannot read ", path_, ": ",
               decoded ? "the picture changed size while it was read" : picture.error);
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height,
                                             std::vector<std::uint8_t> rgba) {
    // The signs are tested first because two negatives multiply to a positive: -2 x -2 would
    // accept a buffer of 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Texture: ", width, " x ", height, " pixels need ",
                   std::max(width * height * 4, 0), " bytes, got ", rgba.size());
        return nullptr;
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Layered(int width, int height, int layers) {
    // Layers lie one after another: at 4 x 4 pixels each takes 64 bytes, so layer 1 starts at byte
    // 64.
    const auto texture = std::make_shared<Texture>(
        width, height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4 * layers));
    texture->layers_ = layers;
    texture->array_ = true;
    return texture;
}

std::shared_ptr<Texture> Texture::White() {
    // One object shared by all callers, so a Write or SetRepeat on it shows everywhere.
    static const auto white = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>(4, 255));
    return white;
}

std::shared_ptr<Texture> Texture::SoftDisc() {
    static const auto disc = [] {
        constexpr int kSize = 64;
        std::vector<std::uint8_t> rgba(kSize * kSize * 4, 255);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2.f - 1.f;
                const float dy = (y + 0.5f) / kSize * 2.f - 1.f;
                const float fade = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                // Smoothstep eases both ends of the falloff: halfway to the rim fade is 0.5 and
                // the alpha 127.
                rgba[(y * kSize + x) * 4 + 3] =
                    static_cast<std::uint8_t>(255.f * fade * fade * (3.f - 2.f * fade));
            }
        return std::make_shared<Texture>(kSize, kSize, std::move(rgba));
    }();
    return disc;
}

void Texture::WriteLayer(int layer, const std::uint8_t* rgba) {
    const std::size_t size = static_cast<std::size_t>(width_) * height_ * 4;
    std::memcpy(&pixels_[size * layer], rgba, size);
    ++version_;
}

void Texture::SetRepeat(bool repeat) {
    if (repeat == repeat_) return;
    repeat_ = repeat;
    ++version_;
}

void Texture::SetMipmapped(bool mipmapped) {
    if (mipmapped == mipmapped_) return;
    mipmapped_ = mipmapped;
    ++version_;
}

std::vector<std::vector<std::uint8_t>> Texture::TakeLevelsBelow() const {
    if (decoding_) Resolve();
    return std::exchange(levelsBelow_, {});
}

void Texture::SetFilledRows(int rows) {
    filledRows_ = std::clamp(rows, 0, height_);
}

void Texture::Write(int x, int y, int w, int h, const std::uint8_t* rgba) {
    // Decoding must finish first: until then there are no pixels to write into, and a later
    // Resolve would replace the rectangle.
    if (decoding_) Resolve();
    // These levels were shrunk from the old pixels.
    levelsBelow_.clear();
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[(static_cast<std::size_t>(y + row) * width_ + x) * 4],
                    rgba + static_cast<std::size_t>(row) * w * 4, static_cast<std::size_t>(w) * 4);
    ++version_;
}

}  // namespace engine
