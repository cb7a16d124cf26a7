/*
 * Asks a texture atlas for the layers of small solid-colour pictures and reads the red byte back
 * from its pixels to see what was copied where. Asking for a layer is also what does the copying:
 * a new picture is placed, a known one keeps its layer, and a changed one is copied again. A
 * picture that cannot share the atlas gets no layer.
 */
#include <gtest/gtest.h>

#include "engine/render/PictureAtlas.h"

namespace engine {
namespace {

// Every byte starts at 255 and then each fourth one, from the first, is replaced, so pictures
// differ only in red.
std::shared_ptr<Texture> Solid(int size, std::uint8_t red) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
    return Texture::FromPixels(size, size, std::move(rgba));
}

// The red of a layer's first texel in the atlas.
int RedOf(const PictureAtlas& atlas, int layer) {
    // Layers lie one after another: with 4×4 pictures of four bytes a texel, layer 1 starts at
    // byte 64.
    const Texture& pictures = *atlas.Pictures();
    return pictures
        .Pixels()[static_cast<std::size_t>(layer) * pictures.Width() * pictures.Height() * 4];
}

TEST(PictureAtlas, EachPictureKeepsItsOwnLayer) {
    PictureAtlas atlas;
    const auto a = Solid(4, 10), b = Solid(4, 20);
    EXPECT_EQ(atlas.LayerOf(a), 0);
    EXPECT_EQ(atlas.LayerOf(b), 1);
    EXPECT_EQ(atlas.LayerOf(a), 0);
    ASSERT_NE(atlas.Pictures(), nullptr);
    EXPECT_TRUE(atlas.Pictures()->IsArray());
    EXPECT_EQ(RedOf(atlas, 0), 10);
    EXPECT_EQ(RedOf(atlas, 1), 20);
}

TEST(PictureAtlas, PicturesThatWouldNotLookTheSameThereDrawOnTheirOwn) {
    PictureAtlas atlas;
    // The first picture fixes the layer size at 4×4, so the 8×8 one below is refused. The others
    // are refused for repeating, having no mipmaps, being layered already or being null.
    ASSERT_EQ(atlas.LayerOf(Solid(4, 10)), 0);
    const auto tiled = Solid(4, 1), plain = Solid(4, 2);
    tiled->SetRepeat(true);
    plain->SetMipmapped(false);
    const std::shared_ptr<const Texture> refused[] = {Solid(8, 3), tiled, plain,
                                                      Texture::Layered(4, 4, 2), nullptr};
    for (const auto& picture : refused) EXPECT_EQ(atlas.LayerOf(picture), std::nullopt);
}

TEST(PictureAtlas, ALayerWhosePictureIsGoneGoesToTheNextNewOne) {
    PictureAtlas atlas;
    auto a = Solid(4, 10);
    const auto b = Solid(4, 20), c = Solid(4, 30);
    atlas.LayerOf(a);
    atlas.LayerOf(b);
    // This drops the test's only reference, so the atlas must not keep the picture alive itself if
    // layer 0 is to become free.
    a.reset();
    EXPECT_EQ(atlas.LayerOf(c), 0);
    EXPECT_EQ(RedOf(atlas, 0), 30);
    EXPECT_EQ(atlas.LayerOf(b), 1);
}

TEST(PictureAtlas, AChangedPictureIsCopiedAgain) {
    PictureAtlas atlas;
    const auto a = Solid(4, 10);
    atlas.LayerOf(a);
    const int version = atlas.Pictures()->Version();
    atlas.LayerOf(a);
    EXPECT_EQ(atlas.Pictures()->Version(), version);  // unchanged: nothing to upload again
    const std::vector<std::uint8_t> white(4, 255);
    // One white texel at the corner is enough, as that is the texel RedOf reads.
    a->Write(0, 0, 1, 1, white.data());
    atlas.LayerOf(a);
    EXPECT_EQ(RedOf(atlas, 0), 255);
}

TEST(PictureAtlas, GrowsKeepingItsLayersUpToItsLast) {
    PictureAtlas atlas;
    // Holding every picture here keeps its layer taken; if they were let go, the atlas could reuse
    // layers and would never fill up.
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < PictureAtlas::kMaxLayers; ++i) {
        pictures.push_back(Solid(2, static_cast<std::uint8_t>(i)));
        EXPECT_EQ(atlas.LayerOf(pictures.back()), i);
    }
    EXPECT_EQ(atlas.Pictures()->Layers(), PictureAtlas::kMaxLayers);
    for (int i = 0; i < PictureAtlas::kMaxLayers; ++i) EXPECT_EQ(RedOf(atlas, i), i);
    EXPECT_EQ(atlas.LayerOf(Solid(2, 99)), std::nullopt);
}

}  // namespace
}  // namespace engine
