#include <gtest/gtest.h>

#include <fstream>

#include <stb_image_write.h>

#include "engine/render/FontAtlas.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

TEST(Texture, FromPixelsKeepsTheRowsAsGiven) {
    const auto texture = Texture::FromPixels(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels()[0], 255);
    EXPECT_EQ(texture->Pixels()[6], 255);
}

TEST(Texture, FromPixelsRefusesABufferOfTheWrongSize) {
    EXPECT_EQ(Texture::FromPixels(4, 4, std::vector<std::uint8_t>(10)), nullptr);
    EXPECT_EQ(Texture::FromPixels(0, 4, {}), nullptr);
}

TEST(Texture, FromFileReadsAPngTopRowFirst) {
    const std::string path = ::testing::TempDir() + "two_rows.png";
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
    std::ofstream(broken) << "not a picture";
    EXPECT_EQ(Texture::FromFile(broken), nullptr);
}

TEST(Texture, WritingARegionBumpsTheVersion) {
    Texture texture(4, 4, std::vector<std::uint8_t>(64, 0));
    const std::uint8_t red[] = {255, 0, 0, 255, 255, 0, 0, 255};
    texture.Write(2, 3, 2, 1, red);
    EXPECT_EQ(texture.Version(), 1);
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

TEST(FontAtlas, ShowsBrokenUtf8AsReplacementMarks) {
    FontAtlas fonts(FontAtlas::DefaultFonts());
    EXPECT_EQ(fonts
                  .Layout("a\xFF"
                          "b")
                  .glyphs.size(),
              3u);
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
