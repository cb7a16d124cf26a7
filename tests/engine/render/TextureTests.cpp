/*
 * Checks that pictures become RGBA pixel buffers, whether from memory or from a file, and that
 * text becomes glyphs packed into a shared atlas. A picture file passes through two stages: the
 * header decides whether the caller gets a texture at all, and the pixels and smaller levels
 * follow from a worker. The PNG cases write their own input to the test temp folder first, so they
 * need no stored pictures. The glyph cases rely on fonts installed on the machine.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <stb_image_write.h>

#include "engine/render/FontAtlas.h"
#include "engine/render/Mipmaps.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

TEST(Texture, FromPixelsKeepsTheRowsAsGiven) {
    const auto texture = Texture::FromPixels(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels()[0], 255);
    // Four bytes a pixel and one pixel a row put the second row at byte 4, so byte 6 is its blue.
    EXPECT_EQ(texture->Pixels()[6], 255);
}

TEST(Texture, FromPixelsRefusesABufferOfTheWrongSize) {
    // A 4 by 4 picture needs 4 * 4 * 4 = 64 bytes, so 10 are refused.
    EXPECT_EQ(Texture::FromPixels(4, 4, std::vector<std::uint8_t>(10)), nullptr);
    // An empty buffer does match 0 * 4 * 4 = 0 bytes, so comparing sizes is not enough: a zero
    // side has to be refused in its own right.
    EXPECT_EQ(Texture::FromPixels(0, 4, {}), nullptr);
}

TEST(Texture, FromFileReadsAPngTopRowFirst) {
    const std::string path = ::testing::TempDir() + "two_rows.png";
    // The second pixel is half clear yet must come back with green at 255, so colours are not
    // multiplied by alpha on the way in.
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 128};
    ASSERT_TRUE(stbi_write_png(path.c_str(), 1, 2, 4, rgba, 4));
    const auto texture = Texture::FromFile(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels(), std::vector<std::uint8_t>(std::begin(rgba), std::end(rgba)));
}

TEST(Texture, FromFileGivesNothingForAMissingOrBrokenFile) {
    EXPECT_EQ(Texture::FromFile("/nonexistent/face.png"), nullptr);
    const std::string broken = ::testing::TempDir() + "broken.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // read below.
    std::ofstream(broken) << "not a picture";
    EXPECT_EQ(Texture::FromFile(broken), nullptr);
}

// Pictures decode on worker threads while the caller goes on; each still gets its own pixels,
// whether a worker or the caller decoded it.
TEST(Texture, ManyFilesReadAtOnceEachKeepTheirOwnPixels) {
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 12; ++i) {
        const std::string path = ::testing::TempDir() + "shade" + std::to_string(i) + ".png";
        // The largest shade is 11 * 20 = 220, which still fits a byte, so no two files share a
        // shade.
        const auto shade = static_cast<std::uint8_t>(i * 20);
        const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(64) * 32 * 4, shade);
        ASSERT_TRUE(stbi_write_png(path.c_str(), 64, 32, 4, rgba.data(), 64 * 4));
        // Pixels are left unread until every file has been asked for, because asking for them here
        // could make each decode finish before the next begins.
        textures.push_back(Texture::FromFile(path));
        ASSERT_NE(textures.back(), nullptr);
    }
    for (int i = 0; i < 12; ++i) {
        const auto& texture = *textures[static_cast<std::size_t>(i)];
        EXPECT_EQ(texture.Width(), 64);
        EXPECT_EQ(texture.Pixels().size(), std::size_t{64} * 32 * 4);
        EXPECT_EQ(texture.Pixels()[100], i * 20);
    }
}

// The worker works out the mipmap levels with the pixels; the upload takes them once, and a
// write makes them stale.
TEST(Texture, AFilesMipmapLevelsAreHandedOverOnceAndDroppedByAWrite) {
    const std::string path = ::testing::TempDir() + "levels.png";
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(8) * 4 * 4);
    // The values wrap past 255 (i = 52 gives 260, stored as 4), giving uneven pixels whose
    // averages differ from place to place.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 5);
    ASSERT_TRUE(stbi_write_png(path.c_str(), 8, 4, 4, rgba.data(), 8 * 4));
    const auto texture = Texture::FromFile(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->TakeLevelsBelow(), Mipmaps::Below(rgba.data(), 8, 4));
    EXPECT_TRUE(texture->TakeLevelsBelow().empty());
    const auto again = Texture::FromFile(path);
    const std::uint8_t red[] = {255, 0, 0, 255};
    // The levels were not taken from this second texture, so an empty result below can only come
    // from the write.
    again->Write(0, 0, 1, 1, red);
    EXPECT_TRUE(again->TakeLevelsBelow().empty());
}

// The header is read at once, the pixels later: a file cut short after its header becomes a
// transparent picture of the header's size instead of leaving the caller without one.
TEST(Texture, AFileCutShortAfterItsHeaderStaysTransparent) {
    const std::string whole = ::testing::TempDir() + "whole.png";
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(16) * 16 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(stbi_write_png(whole.c_str(), 16, 16, 4, rgba.data(), 16 * 4));
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string cut = ::testing::TempDir() + "cut.png";
    // The signature and header chunk of a PNG take 8 + 25 = 33 bytes, so 60 keeps the size
    // readable but ends within the compressed pixels.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 60);
    const auto texture = Texture::FromFile(cut);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 16);
    EXPECT_EQ(texture->Pixels(), std::vector<std::uint8_t>(rgba.size(), 0));
}

TEST(Texture, WritingARegionBumpsTheVersion) {
    Texture texture(4, 4, std::vector<std::uint8_t>(64, 0));
    const std::uint8_t red[] = {255, 0, 0, 255, 255, 0, 0, 255};
    texture.Write(2, 3, 2, 1, red);
    EXPECT_EQ(texture.Version(), 1);
    // Row 3, column 2 of a picture 4 wide starts at byte (12 + 2) * 4 = 56; the pixel to its left,
    // at 52, lies outside the region and must stay 0.
    EXPECT_EQ(texture.Pixels()[(3 * 4 + 2) * 4], 255);
    EXPECT_EQ(texture.Pixels()[(3 * 4 + 1) * 4], 0);
}

TEST(FontAtlas, LaysOutLatinAndChineseNamesFromTheFallbackFont) {
    FontAtlas fonts(FontAtlas::DefaultFonts());
    ASSERT_TRUE(fonts.HasFonts());
    const TextLine latin = fonts.Layout("Bot");
    EXPECT_EQ(latin.glyphs.size(), 3u);
    const TextLine chinese = fonts.Layout("\xE7\x8C\x8E\xE4\xBA\xBA");  // two Han characters
    EXPECT_EQ(chinese.glyphs.size(), 2u);
    EXPECT_GT(chinese.width, latin.width * 0.5f);
}

// The atlas is uploaded only down to its last row of glyphs, so that row must grow with them.
TEST(FontAtlas, MarksTheRowsItsGlyphsFillForUpload) {
    FontAtlas fonts(FontAtlas::DefaultFonts());
    ASSERT_TRUE(fonts.HasFonts());
    EXPECT_EQ(fonts.AtlasTexture().FilledRows(), 0);
    fonts.Layout("W");
    const int oneRow = fonts.AtlasTexture().FilledRows();
    // The bounds are loose because the height of a W depends on the font found: more than half the
    // pixel height, less than two rows.
    EXPECT_GT(oneRow, static_cast<int>(FontAtlas::kPixelHeight * 0.5f));
    EXPECT_LT(oneRow, 2 * static_cast<int>(FontAtlas::kPixelHeight));
    std::string many;
    // These are the 94 printable ASCII characters after the space, enough to spill past the first
    // row but not to fill the atlas.
    for (char c = '!'; c <= '~'; ++c) many += c;
    fonts.Layout(many);
    EXPECT_GT(fonts.AtlasTexture().FilledRows(), oneRow);
    EXPECT_LT(fonts.AtlasTexture().FilledRows(), FontAtlas::kAtlasSize);
}

TEST(FontAtlas, ShowsBrokenUtf8AsReplacementMarks) {
    FontAtlas fonts(FontAtlas::DefaultFonts());
    // The literal is split because a hex escape takes every hex digit that follows, and b is one:
    // unsplit, it would read as a single escape too large for a char.
    EXPECT_EQ(fonts
                  .Layout("a\xFF"
                          "b")
                  .glyphs.size(),
              3u);
    // E4 opens a three-byte character, but the text ends there; the lone byte still becomes one
    // mark, and reading must stop at the end.
    EXPECT_EQ(fonts.Layout("ab\xE4").glyphs.size(), 3u);  // cut off mid-character
}

TEST(FontAtlas, ASpaceAdvancesWithoutAGlyph) {
    FontAtlas fonts(FontAtlas::DefaultFonts());
    const TextLine line = fonts.Layout(" ");
    EXPECT_TRUE(line.glyphs.empty());
    EXPECT_GT(line.width, 0.f);
}

TEST(FontAtlas, WithoutReadableFontsDrawsNoGlyphs) {
    FontAtlas fonts({"/nonexistent/font.ttf"});
    EXPECT_FALSE(fonts.HasFonts());
    EXPECT_TRUE(fonts.Layout("name").glyphs.empty());
}

}  // namespace
}  // namespace engine
