/*
 * Layout groups are checked by the positions and sizes they give their children. A test builds a
 * panel with some children, sets the group's options, and calls RebuildNow(), or Frame() where the
 * UI system itself should do the work. Results are read only after that, as the setters are not
 * relied on to move anything. Expected values are worked out from the 600 x 400 panel and measured
 * down from its top-left corner.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class LayoutTest : public UiFixture {
protected:
    // A 600 x 400 panel with its bottom-left at (100, 100) and `count` children of `size`.
    template <class Group>
    Group* Panel(int count, Vec2 size) {
        // Children all start at the same spot, so any spread between them comes from the group.
        // The panel and children are kept for the checks that follow.
        panel = Widget("panel", {100.f, 100.f}, {600.f, 400.f});
        for (int i = 0; i < count; ++i)
            children.push_back(Widget("item" + std::to_string(i), Vec2(0.f), size, panel)
                                   ->GetComponent<RectTransform>());
        return panel->AddComponent<Group>();
    }
    // Top-left corner of child `i`, measured from the panel's top-left, y down.
    Vec2 TopLeft(int i) const {
        // Canvas y grows upward, so the distance down is the difference of the top edges: a panel
        // top at 500 and a child top at 480 give 20.
        const UiRect p = panel->GetComponent<RectTransform>()->CanvasRect();
        const UiRect r = children[i]->CanvasRect();
        return {r.min.x - p.min.x, p.max.y - r.max.y};
    }

    GameObject* panel = nullptr;
    std::vector<RectTransform*> children;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenDownFromThePadding) {
    auto* group = Panel<VerticalLayoutGroup>(3, {200.f, 50.f});
    // The first value is the left padding and the third the top. Each child then steps by 50 + 5:
    // tops at 20, 75 and 130.
    group->SetPadding({10.f, 0.f, 20.f, 0.f});
    group->SetSpacing(5.f);
    group->RebuildNow();
    EXPECT_EQ(TopLeft(0), Vec2(10.f, 20.f));
    EXPECT_EQ(TopLeft(1), Vec2(10.f, 75.f));
    EXPECT_EQ(TopLeft(2), Vec2(10.f, 130.f));
    EXPECT_EQ(children[2]->Size(), Vec2(200.f, 50.f));
}

TEST_F(LayoutTest, HorizontalGroupCentresItsRowWhenAskedTo) {
    auto* group = Panel<HorizontalLayoutGroup>(2, {100.f, 40.f});
    group->SetSpacing(20.f);
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    group->RebuildNow();
    // The row is 220 wide and 40 high inside 600 x 400.
    EXPECT_EQ(TopLeft(0), Vec2(190.f, 180.f));
    // The row starts at (600 - 220) / 2 = 190, and the second child follows at 190 + 100 + 20 =
    // 310.
    EXPECT_EQ(TopLeft(1), Vec2(310.f, 180.f));
}

TEST_F(LayoutTest, ExpandedChildrenTakeTheInnerWidth) {
    auto* group = Panel<VerticalLayoutGroup>(1, {100.f, 40.f});
    group->SetPadding({15.f, 25.f, 0.f, 0.f});
    group->SetExpandChildren(true);
    group->RebuildNow();
    // Width is 600 - 15 - 25 = 560. The height, along which the group stacks, stays 40.
    EXPECT_EQ(children[0]->Size(), Vec2(560.f, 40.f));
}

TEST_F(LayoutTest, GridFillsRowsByTheColumnsThatFit) {
    auto* group = Panel<GridLayoutGroup>(5, Vec2(10.f));
    group->SetCellSize({180.f, 100.f});
    group->SetSpacing({10.f, 20.f});
    group->RebuildNow();
    // (600 + 10) / 190 = 3 columns.
    EXPECT_EQ(TopLeft(0), Vec2(0.f, 0.f));
    EXPECT_EQ(TopLeft(2), Vec2(380.f, 0.f));
    // The fourth child opens the second row, 100 + 20 down. The children's own 10 x 10 size gives
    // way to the cell size.
    EXPECT_EQ(TopLeft(3), Vec2(0.f, 120.f));
    EXPECT_EQ(TopLeft(4), Vec2(190.f, 120.f));
    EXPECT_EQ(children[4]->Size(), Vec2(180.f, 100.f));
}

TEST_F(LayoutTest, GridWithAFixedColumnCountIgnoresTheWidth) {
    auto* group = Panel<GridLayoutGroup>(3, Vec2(10.f));
    group->SetCellSize({100.f, 100.f});
    // Six columns of 100 would fit, but one is forced, so the third child sits two cells down.
    group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 1);
    group->RebuildNow();
    EXPECT_EQ(TopLeft(2), Vec2(0.f, 200.f));
}

TEST_F(LayoutTest, InactiveChildrenTakeNoPlace) {
    auto* group = Panel<VerticalLayoutGroup>(3, {100.f, 50.f});
    children[0]->GetGameObject().SetActive(false);
    group->RebuildNow();
    EXPECT_EQ(TopLeft(1), Vec2(0.f, 0.f));
    EXPECT_EQ(TopLeft(2), Vec2(0.f, 50.f));
}

TEST_F(LayoutTest, FittingGroupWrapsItsChildrenAndNestedGroupsAreBuiltFirst) {
    auto* outer = Panel<VerticalLayoutGroup>(0, Vec2(0.f));
    outer->SetFitToContent(true);
    GameObject* row = Widget("row", Vec2(0.f), {600.f, 10.f}, panel);
    auto* inner = row->AddComponent<VerticalLayoutGroup>();
    // The row starts 10 high and must grow to 4 * 30 = 120 before the outer group measures it; in
    // the other order the panel would fit the old height.
    inner->SetFitToContent(true);
    for (int i = 0; i < 4; ++i) Widget("cell", Vec2(0.f), {50.f, 30.f}, row);
    outer->RebuildNow();
    EXPECT_FLOAT_EQ(row->GetComponent<RectTransform>()->Size().y, 120.f);
    EXPECT_FLOAT_EQ(panel->GetComponent<RectTransform>()->Size().y, 120.f);
}

TEST_F(LayoutTest, TheUiSystemRebuildsGroupsEveryFrame) {
    auto* group = Panel<VerticalLayoutGroup>(2, {100.f, 50.f});
    group->SetSpacing(10.f);
    Frame();
    EXPECT_EQ(TopLeft(1), Vec2(0.f, 60.f));
    // No rebuild is asked for: the next frame must notice the new height by itself and move the
    // second child to 80 + 10 = 90.
    children[0]->SetSizeDelta({100.f, 80.f});
    Frame();
    EXPECT_EQ(TopLeft(1), Vec2(0.f, 90.f));
}

TEST_F(LayoutTest, ASafeAreaFillsTheScreenLessItsInsetsAndFollowsThem) {
    Screen::SetSize(2400, 1080);
    GameObject* safe = scene.CreateObject("safe", canvasObject);
    auto* rect = safe->AddComponent<RectTransform>();
    safe->AddComponent<SafeArea>();
    // The 120 comes off the left, 60 off the right and 30 off the top edge, where y is largest.
    Screen::SetSafeInsets({120, 0, 60, 30});
    Frame();
    UiRect r = rect->ScreenRect();
    EXPECT_EQ(r.min, Vec2(120.f, 0.f));
    EXPECT_EQ(r.max, Vec2(2400.f - 60.f, 1080.f - 30.f));
    Screen::SetSafeInsets({});
    Frame();
    r = rect->ScreenRect();
    EXPECT_EQ(r.min, Vec2(0.f));
    EXPECT_EQ(r.max, Vec2(2400.f, 1080.f));
}

}  // namespace
