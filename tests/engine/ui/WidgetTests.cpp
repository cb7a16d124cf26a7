/*
 * Drives toggles, sliders, scroll views, input fields and the visible-text listing as a player or
 * script would. Pointer, key and text events are put into engine::Input and take effect when
 * Frame() ticks the scene, so a test runs a frame after an event before it looks at the result.
 * Direct calls such as Press() or SetValue() are checked at once. Listeners write what they hear
 * into test variables, which lets the tests check the order and number of notifications as well as
 * the final state. Positions are given in canvas units with y up and turned into pixels by At().
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Base for the widget tests; toggles made here report into one shared list, so the order of events
// between them can be compared.
class WidgetTest : public UiFixture {
protected:
    // Makes a 100 x 100 toggle on the canvas's bottom edge with its left side at `x`; `group` may
    // be null. The listener is added after SetGroup, so a change made by joining would go
    // unrecorded. It copies `name`, since the reference may not outlive this call.
    Toggle* MakeToggle(const std::string& name, float x, ToggleGroup* group) {
        GameObject* o = Widget(name, {x, 0.f}, {100.f, 100.f});
        o->AddComponent<Image>();
        auto* toggle = o->AddComponent<Toggle>();
        toggle->SetGroup(group);
        toggle->OnValueChanged().AddListener(
            [this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }
    void Drag(int id, Vec2 from, Vec2 to) {
        Input::PointerDown(id, from);
        Frame();
        Input::PointerMove(id, to);
        Frame();
        Input::PointerUp(id, to);
        Frame();
    }

    // Entries such as "a on" or "b off", in the order the toggles fired.
    std::vector<std::string> changes;
};

TEST_F(WidgetTest, TurningOneToggleOfAGroupOnTurnsTheOthersOff) {
    auto* group = Widget("group", Vec2(0.f), Vec2(0.f))->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", 0.f, group);
    Toggle* b = MakeToggle("b", 200.f, group);
    a->SetIsOn(true);
    EXPECT_TRUE(b->Press());
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    // The old toggle reports off before the new one reports on, so a listener never hears of two
    // being on.
    EXPECT_EQ(changes, (std::vector<std::string>{"a on", "a off", "b on"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
}

TEST_F(WidgetTest, ClickingTheToggleThatIsOnKeepsItOnUnlessTheGroupAllowsNone) {
    auto* group = Widget("group", Vec2(0.f), Vec2(0.f))->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", 0.f, group);
    a->SetIsOn(true);
    // A press and a release over the toggle, with a frame for each, make a click. The group
    // refuses to lose its last active toggle, so a stays on.
    Input::PointerDown(1, At(50.f, 50.f));
    Frame();
    Input::PointerUp(1, At(50.f, 50.f));
    Frame();
    EXPECT_TRUE(a->IsOn());
    group->SetAllowSwitchOff(true);
    a->Press();
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, AToggleShowsItsCheckOnlyWhileOn) {
    Toggle* t = MakeToggle("t", 0.f, nullptr);
    auto* check =
        Widget("check", Vec2(0.f), Vec2(10.f), &t->GetGameObject())->AddComponent<Image>();
    t->SetCheckGraphic(check);
    // Attaching the graphic applies the toggle's state at once, without waiting for a change.
    EXPECT_FALSE(check->Enabled());
    t->Press();
    EXPECT_TRUE(check->Enabled());
}

TEST_F(WidgetTest, AToggleKnobSitsAtTheLeftWhileOffAndAtTheRightWhileOn) {
    Toggle* t = MakeToggle("t", 0.f, nullptr);
    auto* knob =
        Widget("knob", Vec2(0.f), Vec2(10.f), &t->GetGameObject())->GetComponent<RectTransform>();
    // Starts the knob at neither end, so that the next check proves SetKnobRect moved it. The y
    // anchor of 0.5 has to survive.
    knob->SetAnchors({0.3f, 0.5f}, {0.3f, 0.5f});
    t->SetKnobRect(knob);
    EXPECT_EQ(knob->AnchorMin(), Vec2(0.f, 0.5f));
    // The pivot's x moves with the anchor's, which keeps the knob flush inside whichever edge it
    // sits at.
    EXPECT_EQ(knob->Pivot().x, 0.f);
    t->Press();
    EXPECT_EQ(knob->AnchorMin(), Vec2(1.f, 0.5f));
    EXPECT_EQ(knob->AnchorMax(), Vec2(1.f, 0.5f));
    EXPECT_EQ(knob->Pivot().x, 1.f);
    // A clone moves its own knob, not its template's.
    Toggle* copy = scene.Instantiate(t->GetGameObject())->GetComponent<Toggle>();
    // The clone starts on like its template, so one press turns it off and sends its knob to the
    // left.
    copy->Press();
    EXPECT_EQ(copy->GetGameObject().Find("knob")->GetComponent<RectTransform>()->AnchorMin().x,
              0.f);
    EXPECT_EQ(knob->AnchorMin().x, 1.f);
}

TEST_F(WidgetTest, AClonedToggleUsesItsOwnCheckAndJoinsItsTemplatesGroup) {
    GameObject* list = Widget("maps", Vec2(0.f), Vec2(1000.f));
    auto* group = list->AddComponent<ToggleGroup>();
    GameObject* card = Widget("card", Vec2(0.f), {100.f, 100.f}, list);
    auto* toggle = card->AddComponent<Toggle>();
    toggle->SetGroup(group);
    toggle->SetCheckGraphic(Widget("check", Vec2(0.f), Vec2(10.f), card)->AddComponent<Image>());
    toggle->SetIsOn(true);

    // The card is on when cloned and the clone joins the same group, so the group has to settle on
    // one of them: the clone stays on and the template goes off.
    Toggle* copy = scene.Instantiate(*card, list)->GetComponent<Toggle>();
    Graphic* check = card->Find("check")->GetComponent<Graphic>();
    Graphic* copyCheck = copy->GetGameObject().Find("check")->GetComponent<Graphic>();
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{copy});
    EXPECT_FALSE(check->Enabled());
    EXPECT_TRUE(copyCheck->Enabled());
    // Pressing the template shows that the exclusion works in both directions and that each toggle
    // drives its own check.
    toggle->Press();
    EXPECT_FALSE(copy->IsOn());
    EXPECT_FALSE(copyCheck->Enabled());
    EXPECT_TRUE(check->Enabled());
}

TEST_F(WidgetTest, DraggingASliderMapsThePointerToTheValue) {
    GameObject* o = Widget("sensitivity", {100.f, 100.f}, {400.f, 40.f});
    o->AddComponent<Image>();
    auto* slider = o->AddComponent<Slider>();
    slider->SetRange(1.f, 5.f);
    auto* fill = Widget("fill", Vec2(0.f), Vec2(0.f), o)->GetComponent<RectTransform>();
    slider->SetFillRect(fill);
    std::vector<float> seen;
    slider->OnValueChanged().AddListener([&](float v) { seen.push_back(v); });
    // The bar covers x 100..500 for values 1..5. A pointer at 200 is a quarter of the way along: 1
    // + 0.25 * 4 = 2.
    Input::PointerDown(1, At(200.f, 120.f));
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 2.f);
    Input::PointerMove(1, At(400.f, 300.f));  // off the bar vertically still drags
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 4.f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.75f);
    // Past the right end the fraction stops at 1, which gives the maximum.
    Input::PointerMove(1, At(900.f, 120.f));
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 5.f);
    // One notification for each change; the listener was added after SetRange, so setup is not in
    // the list.
    EXPECT_EQ(seen, (std::vector<float>{2.f, 4.f, 5.f}));
}

TEST_F(WidgetTest, AWholeNumberSliderRoundsItsValue) {
    auto* slider = Widget("s", Vec2(0.f), {100.f, 10.f})->AddComponent<Slider>();
    slider->SetWholeNumbers(true);
    slider->SetRange(0.f, 10.f);
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 4.f);
    // Values outside the range are clamped as well as rounded.
    slider->SetValue(42.f);
    EXPECT_FLOAT_EQ(slider->Value(), 10.f);
}

// Adds a list whose rows exactly fill 1000 units of content, so it can scroll by 1000 - 400 = 600.
class ScrollViewTest : public WidgetTest {
protected:
    // A 400-high viewport over a list of 10 rows of 100.
    ScrollViewTest() {
        viewport = Widget("list", {0.f, 0.f}, {300.f, 400.f});
        viewport->AddComponent<Image>();
        scroll = viewport->AddComponent<ScrollView>();
        GameObject* contentObject = scene.CreateObject("content", viewport);
        content = contentObject->AddComponent<RectTransform>();
        // Anchored along the viewport's top edge with a top-left pivot, the content grows
        // downwards as the layout sets its height.
        content->SetAnchors({0.f, 1.f}, {1.f, 1.f});
        content->SetPivot({0.f, 1.f});
        content->SetSizeDelta({0.f, 0.f});
        auto* layout = contentObject->AddComponent<VerticalLayoutGroup>();
        layout->SetFitToContent(true);
        layout->SetExpandChildren(true);
        for (int i = 0; i < 10; ++i) {
            GameObject* row =
                Widget("row" + std::to_string(i), Vec2(0.f), {300.f, 100.f}, contentObject);
            row->AddComponent<Image>();
            rows.push_back(row->GetComponent<RectTransform>());
        }
        scroll->SetContent(content);
        // Gives the content its height now, because some tests scroll and measure without running
        // a frame.
        layout->RebuildNow();
    }
    // The content's top above the viewport's top, in canvas units.
    float Scrolled() const { return content->CanvasRect().max.y - 400.f; }

    GameObject* viewport = nullptr;
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> rows;
};

TEST_F(ScrollViewTest, NormalizedPositionRunsFromTheTopToTheBottom) {
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.f);
    scroll->ScrollToBottom();
    EXPECT_FLOAT_EQ(Scrolled(), 600.f);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.f);
    // Scrolled distance is (1 - y) * 600, so 0.5 gives 300.
    scroll->SetNormalizedPosition({0.f, 0.5f});
    EXPECT_FLOAT_EQ(Scrolled(), 300.f);
    scroll->ScrollToTop();
    EXPECT_FLOAT_EQ(Scrolled(), 0.f);
}

TEST_F(ScrollViewTest, ScrollToItemBringsARowIntoViewByTheLeastMove) {
    scroll->ScrollToItem(*rows[6]);
    // Row 6 spans 600..700 below the top: its bottom meets the viewport's bottom.
    EXPECT_FLOAT_EQ(Scrolled(), 300.f);
    // The view now covers 300..700 below the top and row 5 spans 500..600, so nothing moves. Row
    // 1, at 100..200, lies above the view and is brought to its top edge.
    scroll->ScrollToItem(*rows[5]);
    EXPECT_FLOAT_EQ(Scrolled(), 300.f);
    scroll->ScrollToItem(*rows[1]);
    EXPECT_FLOAT_EQ(Scrolled(), 100.f);
}

TEST_F(ScrollViewTest, DraggingScrollsWithinTheContentAndCancelsTheRowsClick) {
    int clicks = 0;
    // Row 3 is the one under the finger: 50 above the viewport's bottom is 350 below its top.
    rows[3]->GetGameObject().AddComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    Input::PointerDown(1, At(100.f, 50.f));
    Frame();
    Input::PointerMove(1, At(100.f, 300.f));
    Frame();
    EXPECT_FLOAT_EQ(Scrolled(), 250.f);
    // A travel of 1950 stops at the 600 limit, with no overshoot.
    Input::PointerMove(1, At(100.f, 2000.f));
    Frame();
    EXPECT_FLOAT_EQ(Scrolled(), 600.f);
    Input::PointerUp(1, At(100.f, 2000.f));
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAfterTheFingerLiftsAndComesToRest) {
    Input::PointerDown(1, At(100.f, 50.f));
    Frame();
    // Five steps of 20 units, one per frame, so the finger is still moving at 1200 units a second
    // when it lifts.
    for (float y = 70.f; y <= 150.f; y += 20.f) {
        Input::PointerMove(1, At(100.f, y));
        Frame();
    }
    Input::PointerUp(1, At(100.f, 150.f));
    Frame();
    const float atRelease = Scrolled();
    Frame();
    EXPECT_GT(Scrolled(), atRelease);
    // Five seconds, enough for the glide to die out; the velocity must then be exactly zero.
    for (int i = 0; i < 300; ++i) Frame();
    const float rested = Scrolled();
    Frame();
    EXPECT_FLOAT_EQ(Scrolled(), rested);
    EXPECT_LE(rested, 600.f);
    EXPECT_EQ(scroll->Velocity(), Vec2(0.f));
}

TEST_F(ScrollViewTest, AFingerHeldStillLeavesNoGlide) {
    Input::PointerDown(1, At(100.f, 50.f));
    Frame();
    Input::PointerMove(1, At(100.f, 150.f));
    Frame();
    // A second of stillness lets the speed of the earlier jump fade. The half-unit tolerance below
    // allows for a small remainder.
    for (int i = 0; i < 60; ++i) Frame();
    Input::PointerUp(1, At(100.f, 150.f));
    Frame();
    const float atRelease = Scrolled();
    Frame();
    EXPECT_NEAR(Scrolled(), atRelease, 0.5f);
}

TEST_F(ScrollViewTest, RowsScrolledOutOfTheViewportAreNotHit) {
    // The content's top is now at 1000, so a point at 450 would fall on row 5 if the viewport did
    // not clip it.
    scroll->ScrollToBottom();
    Frame();
    // Row 0 now lies above the viewport, where nothing of the list is hit.
    EXPECT_EQ(ui->Raycast(At(100.f, 450.f)), nullptr);
    EXPECT_EQ(&ui->Raycast(At(100.f, 50.f))->GetGameObject(), &rows[9]->GetGameObject());
}

TEST_F(ScrollViewTest, TextsScrolledOutOfViewAreNotListedAsVisible) {
    for (int i = 0; i < 10; ++i)
        rows[i]->GetGameObject().AddComponent<Text>("rival " + std::to_string(i));
    scroll->ScrollToBottom();
    const auto texts = ui->VisibleTexts();
    // Texts are grouped by canvas, hence a single entry. The view covers 600..1000, and row 5,
    // which merely touches its edge, is left out.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].texts,
              (std::vector<std::string>{"rival 6", "rival 7", "rival 8", "rival 9"}));
}

TEST_F(WidgetTest, AFocusedInputFieldTakesTypedTextUntilReturn) {
    GameObject* o = Widget("name", {0.f, 0.f}, {400.f, 80.f});
    o->AddComponent<Image>();
    auto* field = o->AddComponent<InputField>();
    // The limit counts characters, not UTF-8 bytes: the two Chinese characters and "abc" make 5,
    // and the "d" is dropped.
    field->SetCharacterLimit(5);
    std::string ended;
    field->OnEndEdit().AddListener([&](const std::string& s) { ended = s; });
    Input::PointerDown(1, At(10.f, 10.f));
    Frame();
    Input::PointerUp(1, At(10.f, 10.f));
    Frame();
    ASSERT_TRUE(field->Focused());
    Input::AddText("英雄abcd");
    Frame();
    EXPECT_EQ(field->GetText(), "英雄abc");
    Input::KeyDown(SDLK_BACKSPACE, false);
    Frame();
    EXPECT_EQ(field->GetText(), "英雄ab");
    Input::KeyUp(SDLK_BACKSPACE);
    // Return takes the focus away and hands the final text to the listener.
    Input::KeyDown(SDLK_RETURN, false);
    Frame();
    EXPECT_FALSE(field->Focused());
    EXPECT_EQ(ended, "英雄ab");
}

TEST_F(WidgetTest, VisibleTextsSkipHiddenAndTransparentOnes) {
    Widget("title", Vec2(0.f), Vec2(100.f))->AddComponent<Text>("游戏结束");
    Widget("hidden", Vec2(0.f), Vec2(100.f))->AddComponent<Text>("secret")->SetEnabled(false);
    // A zero alpha hides a text from the listing just as disabling it does.
    Widget("clear", Vec2(0.f), Vec2(100.f))->AddComponent<Text>("ghost")->SetColor(Vec4(0.f));
    const auto texts = ui->VisibleTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].canvas, "Canvas");
    EXPECT_EQ(texts[0].texts, std::vector<std::string>{"游戏结束"});
}

}  // namespace
