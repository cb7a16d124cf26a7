/*
 * Characters are registered from texts, turned into glyph ranges and baked into an atlas. The
 * tests follow that path and check that unregistered Chinese characters stay out. The registry is
 * static, so each test starts and ends with a reset.
 */
#include <gtest/gtest.h>

#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class FontsTest : public ::testing::Test {
protected:
    FontsTest() { Fonts::Reset(); }
    ~FontsTest() override { Fonts::Reset(); }

    // Ranges are inclusive pairs closed by a single 0. Testing i + 1 stops before that terminator:
    // with two pairs and the 0, Size is 5 and i takes 0 and 2.
    static bool InRanges(const ImVector<ImWchar>& ranges, ImWchar c) {
        for (int i = 0; i + 1 < ranges.Size; i += 2)
            if (c >= ranges[i] && c <= ranges[i + 1]) return true;
        return false;
    }
};

TEST_F(FontsTest, GlyphRangesHoldLatinAndTheCjkCharactersOfRegisteredTextsOnly) {
    Fonts::AddText("游戏结束");
    Fonts::AddText("找到并击败地图上的所有英雄.");
    const ImVector<ImWchar> ranges = Fonts::GlyphRanges();
    for (ImWchar c : {u'游', u'戏', u'结', u'束', u'找', u'英', u'雄', u'A', u'z', u'é', u'.'})
        EXPECT_TRUE(InRanges(ranges, c)) << static_cast<int>(c);
    EXPECT_FALSE(InRanges(ranges, u'龙'));
    EXPECT_EQ(ranges.back(), 0);
}

TEST_F(FontsTest, SettingATextRegistersOnlyItsNewCharacters) {
    const int before = Fonts::Version();
    Text text;
    text.SetText("英雄");
    EXPECT_TRUE(Fonts::Has(u'英'));
    const int after = Fonts::Version();
    EXPECT_NE(after, before);
    // Both Chinese characters are known already, so reordering them and adding Latin letters must
    // leave the version alone.
    text.SetText("雄英 abc");
    EXPECT_EQ(Fonts::Version(), after);
}

TEST_F(FontsTest, TheBakedAtlasHasGlyphsForRegisteredChineseAndStaysSmall) {
    Fonts::AddText("游戏结束");
    ImFontAtlas atlas;
    ASSERT_TRUE(Fonts::Build(atlas));
    ImFont* font = atlas.Fonts[0];
    for (ImWchar c : {u'游', u'戏', u'结', u'束', u'A', u'ü'})
        EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << static_cast<int>(c);
    EXPECT_EQ(font->FindGlyphNoFallback(u'龙'), nullptr);
    EXPECT_LE(atlas.TexWidth * atlas.TexHeight, 2048 * 2048);
}

}  // namespace
