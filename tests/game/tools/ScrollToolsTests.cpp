/*
 * Builds a canvas with a scroll view and a list of rows, then checks UITools' rebuild and scroll
 * helpers by comparing rectangles and positions. The rows get their places only when the layout
 * runs, so each test calls ForceRebuild before it scrolls or measures. Canvas y grows upward,
 * which makes a row's max.y its top edge.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/tools/UITools.h"

namespace {

using engine::Vec2;
using Tovrin::Tools::UITools;

// A 400 x 300 viewport at the canvas centre over a list of ten rows 100 high, 10 apart.
class ScrollToolsTest : public ::testing::Test {
protected:
    ScrollToolsTest() {
        // The screen size is global state; the destructor resets it for the tests that follow.
        engine::Screen::SetSize(1920, 1080);
        engine::GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* view = scene.CreateObject("View", canvas);
        viewport = view->AddComponent<engine::RectTransform>();
        viewport->SetSizeDelta({400.f, 300.f});
        engine::GameObject* list = scene.CreateObject("Content", view);
        content = list->AddComponent<engine::RectTransform>();
        // Anchored along the viewport's whole top edge, so a zero size delta still means full
        // width. With the pivot at the top left the list grows downward, and a positive y moves it
        // up.
        content->SetAnchors({0.f, 1.f}, {1.f, 1.f});
        content->SetPivot({0.f, 1.f});
        content->SetSizeDelta({0.f, 0.f});
        auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
        layout->SetSpacing(10.f);
        layout->SetExpandChildren(true);
        // The content starts with no height and takes it from its rows, which is what gives the
        // view something to scroll.
        layout->SetFitToContent(true);
        for (int i = 0; i < 10; ++i) {
            auto* row = scene.CreateObject("Row" + std::to_string(i), list)
                            ->AddComponent<engine::RectTransform>();
            row->SetPivot({0.f, 1.f});
            // Only the height is given; the layout's expansion stretches the row to the viewport's
            // width of 400.
            row->SetSizeDelta({0.f, 100.f});
            rows.push_back(row);
        }
        scroll = view->AddComponent<engine::ScrollView>();
        scroll->SetContent(content);
    }
    ~ScrollToolsTest() override { engine::Screen::Reset(); }

    engine::Scene scene;
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollView* scroll = nullptr;
    std::vector<engine::RectTransform*> rows;
};

TEST_F(ScrollToolsTest, ForceRebuildLaysTheListOutAtOnce) {
    UITools::ForceRebuild(*viewport);
    // Ten rows and the nine gaps between them make 1090.
    EXPECT_FLOAT_EQ(content->Size().y, 10 * 100.f + 9 * 10.f);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_FLOAT_EQ(rows[i - 1]->CanvasRect().min.y - rows[i]->CanvasRect().max.y, 10.f);
    EXPECT_FLOAT_EQ(rows[0]->CanvasRect().Size().x, 400.f);
}

TEST_F(ScrollToolsTest, ScrollToBottomAndTopReachTheListsEnds) {
    UITools::ForceRebuild(*viewport);
    UITools::ScrollToBottom(*scroll);
    // A normalized y of 0 is the bottom of the list and 1 the top.
    EXPECT_EQ(scroll->NormalizedPosition(), Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(rows.back()->CanvasRect().min.y, viewport->CanvasRect().min.y);
    UITools::ScrollToTop(*scroll);
    EXPECT_EQ(scroll->NormalizedPosition(), Vec2(0.f, 1.f));
    EXPECT_FLOAT_EQ(rows.front()->CanvasRect().max.y, viewport->CanvasRect().max.y);
}

TEST_F(ScrollToolsTest, ScrollToItemPutsTheContentAtMinusViewportPlusTarget) {
    struct Case {
        Vec2 viewportPosition;
        std::size_t row;
        Vec2 content;
    };
    // Row 3 starts 3 * (100 + 10) = 330 below the list's top. Row 9 starts at 990, and taking away
    // the viewport's (25, -40) gives x = -25 and y = 990 + 40 = 1030. That is beyond the 1090 -
    // 300 = 790 the list can normally scroll, so the position is not clamped.
    const Case cases[] = {
        {{0.f, 0.f}, 0, {0.f, 0.f}},
        {{0.f, 0.f}, 3, {0.f, 330.f}},
        {{25.f, -40.f}, 9, {-25.f, 1030.f}},
    };
    for (const auto& c : cases) {
        viewport->SetAnchoredPosition(c.viewportPosition);
        // The layout must be current after the move, since the target is computed from the row's
        // laid-out position.
        UITools::ForceRebuild(*viewport);
        UITools::ScrollToItem(*scroll, *rows[c.row]);
        EXPECT_EQ(content->AnchoredPosition(), c.content) << c.row;
    }
}

}  // namespace
