#include <gtest/gtest.h>

#include <numbers>

#include <imgui.h>

#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// The widgets' ImGui geometry, built without any GL: an ImGui context with a baked atlas.
class DrawListTest : public UiFixture {
protected:
    DrawListTest() {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // as the game's own context: parallel tests share the folder
        io.DisplaySize = ImVec2(1920.f, 1080.f);
        io.DeltaTime = 1.f / 60.f;
    }
    ~DrawListTest() override { ImGui::DestroyContext(context_); }

    const ImDrawList& Draw() {
        Fonts::Build(*ImGui::GetIO().Fonts);
        ImGui::NewFrame();
        ui->RebuildLayouts();
        ui->DrawWidgets(*ImGui::GetBackgroundDrawList());
        ImGui::Render();
        return *ImGui::GetBackgroundDrawList();
    }
    // Sum of the triangles' areas, in square pixels.
    static float Area(const ImDrawList& list) {
        float area = 0.f;
        for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
            const ImVec2 a = list.VtxBuffer[list.IdxBuffer[i]].pos;
            const ImVec2 b = list.VtxBuffer[list.IdxBuffer[i + 1]].pos;
            const ImVec2 c = list.VtxBuffer[list.IdxBuffer[i + 2]].pos;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    static UiRect Bounds(const ImDrawList& list) {
        UiRect r{Vec2(1e9f), Vec2(-1e9f)};
        for (const ImDrawVert& v : list.VtxBuffer) {
            r.min = glm::min(r.min, Vec2(v.pos.x, v.pos.y));
            r.max = glm::max(r.max, Vec2(v.pos.x, v.pos.y));
        }
        return r;
    }

private:
    ImGuiContext* context_;
};

class RadialFillTest : public DrawListTest, public ::testing::WithParamInterface<float> {};

TEST_P(RadialFillTest, ARadialFillOfASquareCoversItsShareOfTheArea) {
    auto* image = Widget("clock", {100.f, 100.f}, {400.f, 400.f})->AddComponent<Image>();
    image->SetFill(Image::FillMethod::Radial360);
    image->SetFillAmount(GetParam());
    EXPECT_NEAR(Area(Draw()), GetParam() * 400.f * 400.f, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Amounts, RadialFillTest,
                         ::testing::Values(0.125f, 0.25f, 0.5f, 0.875f, 1.f));

TEST_F(DrawListTest, ARadialFillStartsAtTheTopAndTurnsClockwise) {
    auto* image = Widget("clock", {100.f, 100.f}, {400.f, 400.f})->AddComponent<Image>();
    image->SetFill(Image::FillMethod::Radial360);
    image->SetFillAmount(0.25f);
    const UiRect bounds = Bounds(Draw());
    const UiRect r = image->Rect()->ScreenRect();
    // The top-right quarter: right of the centre, above it on screen.
    EXPECT_FLOAT_EQ(bounds.min.x, r.Center().x);
    EXPECT_FLOAT_EQ(bounds.max.y, r.Center().y);
    EXPECT_FLOAT_EQ(bounds.min.y, r.min.y);
}

TEST_F(DrawListTest, AnEmptyRadialFillDrawsNothing) {
    auto* image = Widget("clock", {100.f, 100.f}, {400.f, 400.f})->AddComponent<Image>();
    image->SetFill(Image::FillMethod::Radial360);
    image->SetFillAmount(0.f);
    EXPECT_EQ(Draw().VtxBuffer.Size, 0);
}

TEST_F(DrawListTest, APictureThatKeepsItsAspectIsCentredAtTheLargestSizeThatFits) {
    auto* image = Widget("icon", {100.f, 100.f}, {400.f, 400.f})->AddComponent<Image>();
    image->SetSprite({Texture::FromPixels(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255))});
    image->SetPreserveAspect(true);
    const UiRect bounds = Bounds(Draw());
    const UiRect r = image->Rect()->ScreenRect();
    EXPECT_EQ(bounds.Size(), Vec2(400.f, 200.f));
    EXPECT_EQ(bounds.Center(), r.Center());
    image->SetPreserveAspect(false);
    EXPECT_EQ(Bounds(Draw()).Size(), Vec2(400.f, 400.f));
}

TEST_F(DrawListTest, AVerticalFillKeepsTheBottomPart) {
    auto* image = Widget("bar", {0.f, 0.f}, {100.f, 500.f})->AddComponent<Image>();
    image->SetFill(Image::FillMethod::Vertical);
    image->SetFillAmount(0.3f);
    const UiRect bounds = Bounds(Draw());
    EXPECT_FLOAT_EQ(bounds.max.y, 1080.f);
    EXPECT_FLOAT_EQ(bounds.min.y, 1080.f - 150.f);
}

TEST_F(DrawListTest, AScrollViewClipsItsRowsToTheViewport) {
    GameObject* view = Widget("list", {0.f, 0.f}, {300.f, 250.f});
    view->AddComponent<ScrollView>();
    for (float y : {-150.f, 100.f, 500.f})  // below, half inside, above the viewport
        Widget("row", {0.f, y}, {300.f, 100.f}, view)->AddComponent<Image>();
    const ImDrawList& list = Draw();
    EXPECT_EQ(list.VtxBuffer.Size, 4);
    const ImVec4 clip = list.CmdBuffer[0].ClipRect;
    EXPECT_FLOAT_EQ(clip.y, 1080.f - 250.f);
    EXPECT_FLOAT_EQ(clip.w, 1080.f);
}

struct AlignmentCase {
    const char* name;
    TextAnchor alignment;
    float expectedLeftGap;  // fraction of the free width left of the text
    float expectedTopGap;   // fraction of the free height above it
};

class TextAlignmentTest : public DrawListTest,
                          public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignmentTest, TextSitsWhereItsAlignmentSays) {
    auto* text = Widget("label", {200.f, 200.f}, {1000.f, 400.f})->AddComponent<Text>("Play");
    text->SetFontSize(100.f);
    text->SetAlignment(GetParam().alignment);
    const UiRect glyphs = Bounds(Draw());
    const UiRect box = text->Rect()->ScreenRect();
    const float freeWidth = box.Width() - glyphs.Width();
    EXPECT_NEAR((glyphs.min.x - box.min.x) / freeWidth, GetParam().expectedLeftGap, 0.05f);
    // Glyph boxes sit inside the line; the line is placed by the alignment.
    const float lineTop = glyphs.min.y - box.min.y;
    EXPECT_NEAR(lineTop / (box.Height() - 100.f), GetParam().expectedTopGap, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignmentTest,
    ::testing::Values(AlignmentCase{"UpperLeft", TextAnchor::UpperLeft, 0.f, 0.f},
                      AlignmentCase{"MiddleCenter", TextAnchor::MiddleCenter, 0.5f, 0.5f},
                      AlignmentCase{"LowerRight", TextAnchor::LowerRight, 1.f, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawListTest, WrappedTextBreaksIntoLinesWithinItsWidth) {
    auto* text =
        Widget("rules", {0.f, 0.f}, {500.f, 800.f})
            ->AddComponent<Text>("Find and defeat every hero on the map before the time runs out");
    text->SetFontSize(50.f);
    text->SetAlignment(TextAnchor::UpperLeft);
    const UiRect glyphs = Bounds(Draw());
    EXPECT_LE(glyphs.max.x, 500.f);
    EXPECT_GT(glyphs.Height(), 3 * 50.f);
    text->SetWrap(false);
    const UiRect oneLine = Bounds(Draw());
    EXPECT_GT(oneLine.max.x, 500.f);
    EXPECT_LT(oneLine.Height(), 60.f);
}

// Square pixels the draw covers, weighting each triangle by its vertices' mean opacity:
// a fringe that fades out counts half.
float Coverage(const ImDrawList& list) {
    float area = 0.f;
    for (int i = 0; i + 2 < list.IdxBuffer.Size; i += 3) {
        const ImDrawVert& a = list.VtxBuffer[list.IdxBuffer[i]];
        const ImDrawVert& b = list.VtxBuffer[list.IdxBuffer[i + 1]];
        const ImDrawVert& c = list.VtxBuffer[list.IdxBuffer[i + 2]];
        const float alpha =
            static_cast<float>((a.col >> 24) + (b.col >> 24) + (c.col >> 24)) / (3.f * 255.f);
        const float twice = std::abs((b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) -
                                     (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y));
        area += twice * 0.5f * alpha;
    }
    return area;
}

struct CornerCase {
    float radius;
    float size;
};

class RoundedImageTest : public DrawListTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(RoundedImageTest, RoundedCornersCutTheirShareOffTheRectangle) {
    const auto [radius, size] = GetParam();
    auto* image = Widget("panel", {100.f, 100.f}, Vec2(size))->AddComponent<Image>();
    image->SetCornerRadius(radius);
    const float r = std::min(radius, size * 0.5f);
    const float expected = size * size - (4.f - std::numbers::pi_v<float>)*r * r;
    EXPECT_NEAR(Coverage(Draw()), expected, size * 4.f * 0.6f) << "within the smoothed edge";
    const UiRect bounds = Bounds(Draw());
    // Rounded: half a pixel of fringe on each side; square: a plain quad.
    EXPECT_NEAR(bounds.Width(), size + (radius > 0.f ? 1.f : 0.f), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Radii, RoundedImageTest,
                         ::testing::Values(CornerCase{0.f, 200.f}, CornerCase{24.f, 200.f},
                                           CornerCase{100.f, 200.f}, CornerCase{500.f, 80.f}));

TEST_F(DrawListTest, ASoftShadowFollowsItsOffsetAndSpreadsBeyondTheImage) {
    auto* image = Widget("panel", {500.f, 500.f}, {400.f, 200.f})->AddComponent<Image>();
    image->SetCornerRadius(20.f);
    image->SetShadow({{0.f, 0.f, 0.f, 0.5f}, {0.f, -10.f}, 30.f, 0.f});
    const UiRect panel = image->Rect()->ScreenRect();
    const UiRect bounds = Bounds(Draw());
    // Down by 10 on screen, fading out over 15 pixels past the edge.
    EXPECT_NEAR(bounds.max.y, panel.max.y + 10.f + 15.f, 0.01f);
    EXPECT_NEAR(bounds.min.y, panel.min.y + 10.f - 15.f, 0.01f);
    EXPECT_NEAR(bounds.min.x, panel.min.x - 15.f, 0.01f);
}

TEST_F(DrawListTest, AHorizontalFillOfARoundedBarClipsTheFaceNotTheShape) {
    auto* image = Widget("bar", {0.f, 0.f}, {400.f, 40.f})->AddComponent<Image>();
    image->SetCornerRadius(20.f);
    image->SetFill(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    const ImDrawList& list = Draw();
    ASSERT_GT(list.CmdBuffer.Size, 0);
    bool clippedToTheFill = false;
    for (const ImDrawCmd& cmd : list.CmdBuffer)
        clippedToTheFill = clippedToTheFill || std::abs(cmd.ClipRect.z - 100.f) < 0.01f;
    EXPECT_TRUE(clippedToTheFill);
}

TEST_F(DrawListTest, TextWithCjkIsDrawnLargerByTheCjkExtra) {
    auto* text = Widget("goal", {0.f, 0.f}, {1800.f, 300.f})->AddComponent<Text>("Survive");
    text->SetFontSize(40.f);
    text->SetCjkExtraSize(4.f);
    EXPECT_EQ(text->DrawnFontSize(), 40.f);
    text->SetText("找到并击败地图上的所有英雄.");
    EXPECT_EQ(text->DrawnFontSize(), 44.f);
    text->SetText("Run, hide");
    EXPECT_EQ(text->DrawnFontSize(), 40.f);
}

// A thin outline is one copy of the glyphs under them, each quad grown by the width and a
// pixel of fading edge, marked for the font shader, which reads the atlas's distances.
TEST_F(DrawListTest, AThinOutlineIsOneCopyOfTheGlyphsGrownByItsWidth) {
    auto* text = Widget("clock", {200.f, 200.f}, {600.f, 200.f})->AddComponent<Text>("01:00");
    text->SetFontSize(80.f);
    const int plain = Draw().VtxBuffer.Size;
    text->SetOutline({{0.f, 0.f, 0.f, 1.f}, 3.f, Vec2(0.f)});
    const ImDrawList& list = Draw();
    ASSERT_EQ(list.VtxBuffer.Size, plain * 2);
    for (int i = 0; i < plain; ++i) {
        const ImDrawVert& grown = list.VtxBuffer[i];
        const ImDrawVert& own = list.VtxBuffer[plain + i];
        EXPECT_FLOAT_EQ(std::abs(grown.pos.x - own.pos.x), 4.f) << "vertex " << i;
        EXPECT_FLOAT_EQ(std::abs(grown.pos.y - own.pos.y), 4.f) << "vertex " << i;
        EXPECT_GT(grown.uv.x, 3.f) << "vertex " << i;
        EXPECT_LT(own.uv.x, 1.f) << "vertex " << i;
    }
}

// An outline too wide for the distances the atlas keeps is eight copies moved round the glyphs.
TEST_F(DrawListTest, AWideOutlineDrawsItsGlyphsNineTimesAroundThemselves) {
    auto* text = Widget("clock", {200.f, 200.f}, {600.f, 200.f})->AddComponent<Text>("01:00");
    text->SetFontSize(80.f);
    const int plain = Draw().VtxBuffer.Size;
    const UiRect plainBounds = Bounds(Draw());
    text->SetOutline({{0.f, 0.f, 0.f, 1.f}, 12.f, Vec2(0.f)});
    EXPECT_EQ(Draw().VtxBuffer.Size, plain * 9);
    const UiRect outlined = Bounds(Draw());
    EXPECT_NEAR(outlined.min.x, plainBounds.min.x - 12.f, 0.01f);
    EXPECT_NEAR(outlined.max.y, plainBounds.max.y + 12.f, 0.01f);
}

// The atlas's red channel: full on a glyph's ink, then falling by a tenth a texel out to none.
TEST_F(DrawListTest, TheFontAtlasKeepsEachTexelsDistanceToTheNearestGlyph) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    ASSERT_TRUE(Fonts::Build(atlas));
    unsigned char* rgba = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&rgba, &width, &height);
    const ImFontGlyph* bar = atlas.Fonts[0]->FindGlyphNoFallback('l');
    ASSERT_NE(bar, nullptr);
    const int y = static_cast<int>((bar->V0 + bar->V1) * 0.5f * height);
    int ink = static_cast<int>(bar->U0 * width);
    while (rgba[(y * width + ink) * 4 + 3] < 128) ++ink;
    auto red = [&](int x) { return static_cast<int>(rgba[(y * width + x) * 4]); };
    EXPECT_EQ(red(ink), 255);
    for (int away = 2; away <= 8; ++away)
        EXPECT_NEAR(red(ink - away), 255.f * (1.f - (away - 0.5f) / 10.f), 20.f) << away;
    EXPECT_EQ(red(ink - 12), 0);
}

// Buttons with labels, side by side: the discs share one command and the labels another.
TEST_F(DrawListTest, ARowOfLabelledButtonsDrawsInOneCommandForTheDiscsAndOneForTheLabels) {
    for (float x : {100.f, 400.f, 700.f, 1000.f}) {
        GameObject* button = Widget("button", {x, 100.f}, {200.f, 200.f});
        auto* disc = button->AddComponent<Image>();
        disc->SetCornerRadius(100.f);
        disc->SetBorder({Vec4(1.f), 2.f});
        Widget("label", {0.f, 0.f}, {200.f, 200.f}, button)->AddComponent<Text>("FIRE");
    }
    const ImDrawList& list = Draw();
    ASSERT_EQ(list.CmdBuffer.Size, 2);
    EXPECT_EQ(list.CmdBuffer[0].TextureId, FlatTexture());
    EXPECT_EQ(list.CmdBuffer[1].TextureId, ImTextureID{});
    EXPECT_EQ(list.CmdBuffer[0].ElemCount + list.CmdBuffer[1].ElemCount,
              static_cast<unsigned>(list.IdxBuffer.Size));
}

// A label under a later panel and a label over it keep that order: three commands, the
// panel's between the labels'.
TEST_F(DrawListTest, WidgetsThatOverlapKeepTheirOrderAcrossTextures) {
    Widget("under", {100.f, 100.f}, {400.f, 100.f})->AddComponent<Text>("under");
    auto* panel = Widget("panel", {50.f, 50.f}, {600.f, 300.f})->AddComponent<Image>();
    panel->SetCornerRadius(20.f);
    Widget("over", {100.f, 200.f}, {400.f, 100.f})->AddComponent<Text>("over");
    Widget("apart", {1500.f, 800.f}, {200.f, 100.f})->AddComponent<Image>();
    const ImDrawList& list = Draw();
    ASSERT_EQ(list.CmdBuffer.Size, 3);
    EXPECT_EQ(list.CmdBuffer[0].TextureId, ImTextureID{});
    EXPECT_EQ(list.CmdBuffer[1].TextureId, FlatTexture());
    EXPECT_EQ(list.CmdBuffer[2].TextureId, ImTextureID{});
    // The far plain image joined the panel's command, after the panel.
    EXPECT_EQ(list.CmdBuffer[1].ElemCount % 3, 0u);
    const ImDrawVert& last = list.VtxBuffer[list.IdxBuffer[list.CmdBuffer[1].IdxOffset +
                                                           list.CmdBuffer[1].ElemCount - 1]];
    EXPECT_GT(last.pos.x, 1400.f);
}

// Rows of a scroll view clip to it, a widget outside does not: the two never share a command.
TEST_F(DrawListTest, WidgetsUnderDifferentClipsDrawInSeparateCommands) {
    GameObject* view = Widget("list", {0.f, 0.f}, {300.f, 250.f});
    view->AddComponent<ScrollView>();
    Widget("row", {0.f, 100.f}, {300.f, 100.f}, view)->AddComponent<Image>();
    Widget("outside", {1000.f, 100.f}, {300.f, 100.f})->AddComponent<Image>();
    const ImDrawList& list = Draw();
    ASSERT_EQ(list.CmdBuffer.Size, 2);
    EXPECT_FLOAT_EQ(list.CmdBuffer[0].ClipRect.z, 300.f);
    EXPECT_FLOAT_EQ(list.CmdBuffer[1].ClipRect.z, 1920.f);
}

// A wrapped, centred label with a shadow and an outline: every copy is the label's own glyphs
// moved by its offset, the line breaks included.
TEST_F(DrawListTest, AnOutlineAndAShadowCopyTheWrappedLinesOfTheirText) {
    auto* text = Widget("goal", {200.f, 200.f}, {500.f, 300.f})
                     ->AddComponent<Text>("Find and catch every human on the map");
    text->SetFontSize(60.f);
    // Wider than the atlas's distances reach, so drawn as eight moved copies.
    text->SetOutline({{0.f, 0.f, 0.f, 1.f}, 10.f, Vec2(0.f)});
    text->SetShadow({{0.f, 0.f, 0.f, 0.5f}, 0.f, Vec2(4.f, -6.f)});
    const ImDrawList& list = Draw();
    ASSERT_GT(text->LineCount(500.f), 1);
    ASSERT_EQ(list.VtxBuffer.Size % 10, 0);
    const int glyphVertices = list.VtxBuffer.Size / 10;
    const ImDrawVert* own = &list.VtxBuffer[9 * glyphVertices];
    const Vec2 offsets[9] = {{4.f, 6.f},      {10.f, 0.f},     {-10.f, 0.f},
                             {0.f, 10.f},     {0.f, -10.f},    {7.07f, 7.07f},
                             {-7.07f, 7.07f}, {7.07f, -7.07f}, {-7.07f, -7.07f}};
    for (int copy = 0; copy < 9; ++copy) {
        const ImDrawVert* v = &list.VtxBuffer[copy * glyphVertices];
        const Vec2 moved(v[0].pos.x - own[0].pos.x, v[0].pos.y - own[0].pos.y);
        EXPECT_LE(glm::length(moved - offsets[copy]), 1.5f) << "copy " << copy;
        for (int i = 0; i < glyphVertices; ++i) {
            EXPECT_EQ(v[i].pos.x - own[i].pos.x, moved.x) << "copy " << copy << " vertex " << i;
            EXPECT_EQ(v[i].pos.y - own[i].pos.y, moved.y) << "copy " << copy << " vertex " << i;
        }
    }
}

// The stick's and the look's touch areas are clear images over the whole screen: they catch
// fingers and draw nothing.
TEST_F(DrawListTest, AClearTouchAreaDrawsNoTriangles) {
    auto* area = Widget("area", {0.f, 0.f}, {960.f, 860.f})->AddComponent<Image>();
    area->SetColor(Vec4(0.f));
    EXPECT_EQ(Draw().IdxBuffer.Size, 0);
    EXPECT_EQ(ui->Raycast(At(400.f, 400.f)), area);
}

}  // namespace
