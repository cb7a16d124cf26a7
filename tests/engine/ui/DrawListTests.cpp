#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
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

}  // namespace
