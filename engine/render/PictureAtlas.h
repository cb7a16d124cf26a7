#pragma once
// The world's pictures (the nextbots' faces) gathered as the layers of one texture array, so
// every quad showing one of them draws in the same call, in a camera's view and in the sun's
// depth map alike. Each picture has a layer to itself: it filters, clamps at its edges and
// shrinks into its mipmaps as it would alone, so neighbours never bleed into each other and a
// face looks as it did with its own texture. The layers take the size of the first picture
// placed; a picture of another size, one that tiles or one without mipmaps draws with its own
// texture. A layer whose picture nobody holds any more is taken by the next new picture.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class PictureAtlas {
public:
    // Layers at most: far more than the faces a match shows, well inside what every GPU holds.
    static constexpr int kMaxLayers = 64;

    // The layer `picture` is drawn from, placed now when it is new or its pixels changed;
    // none when it cannot join.
    std::optional<int> LayerOf(const std::shared_ptr<const Texture>& picture);
    // The texture array; null before the first picture is placed.
    const Texture* Pictures() const { return texture_.get(); }

private:
    struct Layer {
        std::weak_ptr<const Texture> picture;
        std::uint64_t id = 0;
        int version = 0;
    };
    bool Joins(const Texture& picture) const;
    int FreeLayer();
    void Grow();

    std::shared_ptr<Texture> texture_;
    std::vector<Layer> layers_;
};

}  // namespace engine
