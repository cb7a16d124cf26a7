#pragma once
// RGBA pictures, top row first, kept in memory and uploaded to the GPU by the renderer when
// first drawn or changed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PictureDecoder.h"

namespace engine {

// Shared ownership lets the GPU cache notice when the last user lets go.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    // Reads a PNG (or any picture stb_image knows); logs the path and the reason and returns
    // null when it cannot. Only the header is read here: the pixels are decoded on a worker
    // thread and waited for when first wanted. A file whose pixels turn out broken is logged
    // then and stays transparent.
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // `rgba` must hold width * height * 4 bytes; null (logged) otherwise.
    static std::shared_ptr<Texture> FromPixels(int width, int height,
                                               std::vector<std::uint8_t> rgba);
    // `layers` transparent pictures of width x height, kept as the layers of one texture array:
    // each layer filters, clamps at its edges and shrinks into its mipmaps on its own, so
    // quads of different layers draw in one call without bleeding into each other.
    static std::shared_ptr<Texture> Layered(int width, int height, int layers);
    // One opaque white pixel: what untextured things sample.
    static std::shared_ptr<Texture> White();
    // A white disc whose alpha falls off to the rim: particles and blob shadows.
    static std::shared_ptr<Texture> SoftDisc();

    int Width() const { return width_; }
    // A layer's, for a texture array.
    int Height() const { return height_; }
    // How many pictures a texture array holds, layer after layer in the pixels; 1 otherwise.
    int Layers() const { return layers_; }
    bool IsArray() const { return array_; }
    const std::vector<std::uint8_t>& Pixels() const;
    // The mipmap levels below the pixels when they were worked out with the decoding of a file,
    // handed over once to the upload (empty after that, after a Write, and for other pictures).
    std::vector<std::vector<std::uint8_t>> TakeLevelsBelow() const;
    // Overwrites a rectangle of `w` x `h` pixels (an atlas growing) and bumps the version.
    void Write(int x, int y, int w, int h, const std::uint8_t* rgba);
    // Overwrites a layer of a texture array with width x height pixels and bumps the version.
    void WriteLayer(int layer, const std::uint8_t* rgba);
    // Tiles past the edges (floors, walls), with mipmaps, instead of stretching the border
    // pixels (pictures).
    bool Repeats() const { return repeat_; }
    void SetRepeat(bool repeat);
    // Shrunk copies for far and grazing views (the default); a glyph atlas keeps its one
    // level, as neighbouring glyphs would bleed into each other.
    bool Mipmapped() const { return mipmapped_; }
    void SetMipmapped(bool mipmapped);
    // Rows from the top that may hold anything; the ones below are blank and need no upload
    // (a glyph atlas filling up). All of them unless set.
    int FilledRows() const { return filledRows_; }
    void SetFilledRows(int rows);
    // Changes whenever the pixels or the tiling do, so the GPU copy knows to refresh.
    int Version() const { return version_; }
    // Unique for the life of the process; GPU caches key on it.
    std::uint64_t Id() const { return id_; }

private:
    Texture(int width, int height, std::string path, std::shared_ptr<PictureDecoder::Job> job);
    // Takes the decoded pixels of a picture read from a file, once.
    void Resolve() const;

    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::vector<std::vector<std::uint8_t>> levelsBelow_;
    // While a file's pixels are being decoded: the file and its decoding.
    std::string path_;
    mutable std::shared_ptr<PictureDecoder::Job> decoding_;
    int filledRows_;
    int layers_ = 1;
    bool array_ = false;
    int version_ = 0;
    bool repeat_ = false;
    bool mipmapped_ = true;
    std::uint64_t id_;
};

}  // namespace engine
