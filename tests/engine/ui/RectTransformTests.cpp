/*
 * Checks how a RectTransform turns anchors, pivot, position and size delta into a rectangle. The
 * parameterized test builds one widget under the fixture's canvas and compares its ScreenRect in
 * pixels, so the canvas scale and the flip from y up to y down are both covered. The remaining
 * tests stay on the 1920 x 1080 screen and look at canvas units: children inside parents, scale
 * about the pivot, SetSize and sibling order. They read rectangles straight after the setters,
 * with no frame run in between.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// One row of the placement table. Position and size delta are in canvas units with y up, while the
// expected rectangle is in screen pixels.
struct PlacementCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int screenWidth;
    int screenHeight;
    // 0 scales the canvas by screen width over 1920, 1 by screen height over 1080.
    float match;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 position;
    Vec2 sizeDelta;
    // With y down, `min` is the top-left corner and `max` the bottom-right.
    UiRect expectedPixels;
};

// The same fixture serves TEST_P and TEST_F. GetParam() works in the TEST_P body alone; GoogleTest
// aborts if a TEST_F calls it.
class RectTransformTest : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleOnScreen) {
    const PlacementCase& c = GetParam();
    Screen::SetSize(c.screenWidth, c.screenHeight);
    canvas->SetMatchWidthOrHeight(c.match);
    auto* rect = scene.CreateObject("w", canvasObject)->AddComponent<RectTransform>();
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetAnchoredPosition(c.position);
    rect->SetSizeDelta(c.sizeDelta);
    const UiRect r = rect->ScreenRect();
    // A tolerance is needed because scales such as 720 / 1080 have no exact float value.
    EXPECT_NEAR(r.min.x, c.expectedPixels.min.x, 0.01f);
    EXPECT_NEAR(r.min.y, c.expectedPixels.min.y, 0.01f);
    EXPECT_NEAR(r.max.x, c.expectedPixels.max.x, 0.01f);
    EXPECT_NEAR(r.max.y, c.expectedPixels.max.y, 0.01f);
}

// Two rows worked through. BottomLeftCornerWithOffset: the scale is 720 / 1080 = 2/3, so the
// offset (30, 60) becomes (20, 40) pixels and the size 150 x 90 becomes 100 x 60; the bottom edge
// lies at 720 - 40 = 680 and the top at 620. StretchedWithMarginsOnAWidePhone: the scale is 1, the
// anchors span 2400 x 1080, and a delta of -40 about a centred pivot takes 20 off each side,
// giving 20..2380 by 20..1060.
INSTANTIATE_TEST_SUITE_P(Screens, RectTransformTest,
                         ::testing::Values(PlacementCase{"CentredOnTheReferenceScreen",
                                                         1920,
                                                         1080,
                                                         1.f,
                                                         Vec2(.5f),
                                                         Vec2(.5f),
                                                         Vec2(.5f),
                                                         Vec2(0.f),
                                                         Vec2(200.f, 100.f),
                                                         {{860.f, 490.f}, {1060.f, 590.f}}},
                                           PlacementCase{"ScaledDownOnASmallerScreen",
                                                         1280,
                                                         720,
                                                         1.f,
                                                         Vec2(.5f),
                                                         Vec2(.5f),
                                                         Vec2(.5f),
                                                         Vec2(0.f),
                                                         Vec2(300.f, 150.f),
                                                         {{540.f, 310.f}, {740.f, 410.f}}},
                                           PlacementCase{"BottomLeftCornerWithOffset",
                                                         1280,
                                                         720,
                                                         1.f,
                                                         Vec2(0.f),
                                                         Vec2(0.f),
                                                         Vec2(0.f),
                                                         Vec2(30.f, 60.f),
                                                         Vec2(150.f, 90.f),
                                                         {{20.f, 620.f}, {120.f, 680.f}}},
                                           PlacementCase{"TopRightCornerPivotedAtItsCorner",
                                                         1920,
                                                         1080,
                                                         1.f,
                                                         Vec2(1.f),
                                                         Vec2(1.f),
                                                         Vec2(1.f),
                                                         Vec2(-10.f),
                                                         Vec2(100.f),
                                                         {{1810.f, 10.f}, {1910.f, 110.f}}},
                                           PlacementCase{"StretchedWithMarginsOnAWidePhone",
                                                         2400,
                                                         1080,
                                                         1.f,
                                                         Vec2(0.f),
                                                         Vec2(1.f),
                                                         Vec2(.5f),
                                                         Vec2(0.f),
                                                         Vec2(-40.f),
                                                         {{20.f, 20.f}, {2380.f, 1060.f}}},
                                           PlacementCase{"MatchingWidthOnATallScreen",
                                                         960,
                                                         960,
                                                         0.f,
                                                         Vec2(0.f, 1.f),
                                                         Vec2(0.f, 1.f),
                                                         Vec2(0.f, 1.f),
                                                         Vec2(0.f),
                                                         Vec2(400.f, 200.f),
                                                         {{0.f, 0.f}, {200.f, 100.f}}},
                                           PlacementCase{"PivotShiftsAroundTheAnchor",
                                                         1920,
                                                         1080,
                                                         1.f,
                                                         Vec2(.5f),
                                                         Vec2(.5f),
                                                         Vec2(0.f, 1.f),
                                                         Vec2(0.f),
                                                         Vec2(100.f, 50.f),
                                                         {{960.f, 540.f}, {1060.f, 590.f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentsRectangle) {
    GameObject* panel = Widget("panel", {100.f, 100.f}, {400.f, 200.f});
    auto* child = scene.CreateObject("child", panel)->AddComponent<RectTransform>();
    child->Stretch();
    // On stretched anchors the delta is added to the parent's size: 400 x 200 becomes 380 x 180,
    // centred, which leaves a margin of 10 inside the panel's 100..500 by 100..300.
    child->SetSizeDelta(Vec2(-20.f));
    const UiRect r = child->CanvasRect();
    EXPECT_EQ(r.min, Vec2(110.f, 110.f));
    EXPECT_EQ(r.max, Vec2(490.f, 290.f));
}

TEST_F(RectTransformTest, ScaleShrinksARectangleAndItsChildrenAboutThePivot) {
    GameObject* panel = Widget("panel", {100.f, 100.f}, {400.f, 200.f});
    panel->GetComponent<RectTransform>()->SetPivot(Vec2(0.5f));
    // Moving the pivot to the centre changes which point the position places, so (300, 200) puts
    // the panel back over 100..500 by 100..300. Halving it about that point gives 200..400 by
    // 150..250.
    panel->GetComponent<RectTransform>()->SetAnchoredPosition({300.f, 200.f});
    panel->GetTransform().SetLocalScale(Vec3(0.5f));
    auto* child = scene.CreateObject("child", panel)->AddComponent<RectTransform>();
    child->Stretch();
    EXPECT_EQ(panel->GetComponent<RectTransform>()->CanvasRect().min, Vec2(200.f, 150.f));
    EXPECT_EQ(child->CanvasRect().min, Vec2(200.f, 150.f));
    EXPECT_EQ(child->CanvasRect().max, Vec2(400.f, 250.f));
    // Size() leaves scale out; CanvasRect() includes it.
    EXPECT_EQ(child->Size(), Vec2(400.f, 200.f));
}

TEST_F(RectTransformTest, SetSizeKeepsTheAnchorsAndChangesTheSpan) {
    auto* rect = scene.CreateObject("w", canvasObject)->AddComponent<RectTransform>();
    rect->Stretch();
    rect->SetSize({1000.f, 500.f});
    EXPECT_EQ(rect->Size(), Vec2(1000.f, 500.f));
    // The delta is the wanted size less the anchors' span, here the whole canvas: 1000 - 1920 =
    // -920 and 500 - 1080 = -580.
    EXPECT_EQ(rect->SizeDelta(), Vec2(-920.f, -580.f));
}

TEST_F(RectTransformTest, SiblingOrderIsTheObjectsOrder) {
    GameObject* a = Widget("a", {0.f, 0.f}, {10.f, 10.f});
    GameObject* b = Widget("b", {0.f, 0.f}, {10.f, 10.f});
    // Moving b to the front pushes a from index 0 to 1. The indices hold because these two are the
    // canvas's sole children.
    b->GetComponent<RectTransform>()->SetSiblingIndex(0);
    EXPECT_EQ(b->GetComponent<RectTransform>()->SiblingIndex(), 0);
    EXPECT_EQ(a->GetComponent<RectTransform>()->SiblingIndex(), 1);
}

}  // namespace
