/*
 * Scripted touches are fed into Input, Frame() lets the UI handle them, and the tests then compare
 * which widgets reacted and in what order. Buttons report through their click listener into one
 * list of names, touch areas through their trigger listeners into a list of text lines, so a whole
 * gesture is checked with one comparison. Input only queues or holds pointer state between frames
 * as far as the tests are concerned: nothing is expected in either list until the Frame() that
 * follows. The cases cover several fingers, stacking order, hidden widgets, groups and presses
 * that must not become clicks.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class EventRoutingTest : public UiFixture {
protected:
    // The Image gives the button a graphic to be hit and tinted. The listener copies the name,
    // because the parameter is a reference that may be gone by the time a click arrives.
    Button* MakeButton(const std::string& name, Vec2 min, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = Widget(name, min, size, parent);
        o->AddComponent<Image>();
        auto* button = o->AddComponent<Button>();
        button->OnClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // A touch area that writes what it gets.
    EventTrigger* MakeArea(const std::string& name, Vec2 min, Vec2 size) {
        GameObject* o = Widget(name, min, size);
        // Fully transparent, yet the area is still expected to receive touches: being hit does not
        // depend on alpha.
        o->AddComponent<Image>()->SetColor(Vec4(0.f));
        auto* trigger = o->AddComponent<EventTrigger>();
        auto note = [this, name](const char* what) {
            return [this, name, what](const PointerEventData& e) {
                // The casts cut fractions off toward zero, so the tests move fingers by whole
                // units to get exact text.
                events.push_back(name + " " + what + " " + std::to_string(e.pointerId) + " " +
                                 std::to_string(static_cast<int>(e.delta.x)) + "," +
                                 std::to_string(static_cast<int>(e.delta.y)));
            };
        };
        trigger->PointerDown().AddListener(note("down"));
        trigger->Drag().AddListener(note("drag"));
        trigger->PointerUp().AddListener(note("up"));
        return trigger;
    }
    // Press and lift each get their own frame, so the UI sees a finger that is down before it sees
    // it go up.
    void Tap(Vec2 screen) {
        Input::PointerDown(7, screen);
        Frame();
        Input::PointerUp(7, screen);
        Frame();
    }

    std::vector<std::string> clicks;
    std::vector<std::string> events;
};

TEST_F(EventRoutingTest, ThreeFingersAtOnceEachGetTheirOwnEvents) {
    MakeArea("joystick", {0.f, 0.f}, {600.f, 600.f});
    MakeArea("look", {1200.f, 0.f}, {720.f, 600.f});
    MakeButton("jump", {800.f, 100.f}, {200.f, 200.f});

    Input::PointerDown(1, At(100.f, 100.f));
    Input::PointerDown(2, At(1500.f, 100.f));
    Frame();
    // From (100, 100) to (130, 80) is reported as 30,20: the delta's y has the opposite sign to
    // the y passed to At.
    Input::PointerMove(1, At(130.f, 80.f));
    Input::PointerMove(2, At(1490.f, 100.f));
    Input::PointerDown(3, At(900.f, 200.f));
    Frame();
    // Deltas count from the previous frame, not from the press: 1500 to 1490 gives -10, then 1490
    // to 1470 gives -20. Finger 1 rests in this frame and so adds no drag line.
    Input::PointerMove(2, At(1470.f, 100.f));
    Input::PointerUp(3, At(900.f, 200.f));
    Frame();
    Input::PointerUp(1, At(130.f, 80.f));
    Input::PointerUp(2, At(1470.f, 100.f));
    Frame();

    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "joystick down 1 0,0", "look down 2 0,0", "joystick drag 1 30,20",
                  "look drag 2 -10,0", "look drag 2 -20,0", "joystick up 1 0,0", "look up 2 0,0"}));
    EXPECT_EQ(clicks, std::vector<std::string>{"jump"});
}

TEST_F(EventRoutingTest, AFingerLostWithoutALiftStillEndsItsTouch) {
    MakeArea("joystick", {0.f, 0.f}, {600.f, 600.f});
    Input::PointerDown(1, At(100.f, 100.f));
    Frame();
    Input::PointerMove(1, At(120.f, 100.f));
    Frame();
    // Drops the pointers without any PointerUp. The next frame must still deliver the "up", or the
    // joystick would stay held.
    Input::Reset();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"joystick down 1 0,0", "joystick drag 1 20,0",
                                                "joystick up 1 0,0"}));
}

TEST_F(EventRoutingTest, TheTopmostSiblingTakesThePress) {
    MakeButton("under", {0.f, 0.f}, {400.f, 400.f});
    MakeButton("over", {100.f, 100.f}, {100.f, 100.f});
    // The small button spans 100 to 200 on both axes, so (150, 150) lies in both buttons and (300,
    // 300) only in the lower one.
    Tap(At(150.f, 150.f));
    Tap(At(300.f, 300.f));
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));
}

TEST_F(EventRoutingTest, ALaterCanvasLiesOverAnEarlierOneUnlessItIsHidden) {
    MakeButton("world", {0.f, 0.f}, {400.f, 400.f});
    GameObject* popup = scene.CreateObject("Popup");
    popup->AddComponent<Canvas>();
    MakeButton("popup", {0.f, 0.f}, {400.f, 400.f}, popup);
    Tap(At(50.f, 50.f));
    // With the popup's canvas inactive, the same tap has to fall through to the button it covered.
    popup->SetActive(false);
    Tap(At(50.f, 50.f));
    EXPECT_EQ(clicks, (std::vector<std::string>{"popup", "world"}));
}

TEST_F(EventRoutingTest, APressOnAChildGraphicBubblesToTheButton) {
    Button* button = MakeButton("play", {0.f, 0.f}, {400.f, 200.f});
    // The label has an Image but no Button, and the tap at (50, 30) lands inside it, so the click
    // must be passed up to the parent.
    Widget("label", {10.f, 10.f}, {100.f, 50.f}, &button->GetGameObject())->AddComponent<Image>();
    Tap(At(50.f, 30.f));
    EXPECT_EQ(clicks, std::vector<std::string>{"play"});
}

TEST_F(EventRoutingTest, LiftingOutsideTheButtonIsNoClick) {
    MakeButton("play", {0.f, 0.f}, {200.f, 200.f});
    Input::PointerDown(1, At(50.f, 50.f));
    Frame();
    // The finger leaves the button, whose right edge is at 200, one frame before it lifts.
    Input::PointerMove(1, At(500.f, 50.f));
    Frame();
    Input::PointerUp(1, At(500.f, 50.f));
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventRoutingTest, ANonInteractableButtonIgnoresClicksAndPress) {
    Button* button = MakeButton("play", {0.f, 0.f}, {200.f, 200.f});
    button->SetInteractable(false);
    Tap(At(50.f, 50.f));
    // Press() is the way in without a pointer. It must refuse as well, and run no listener.
    EXPECT_FALSE(button->Press());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventRoutingTest, AGroupThatIsNotInteractableSilencesItsButtons) {
    GameObject* window = Widget("window", {0.f, 0.f}, {1000.f, 1000.f});
    auto* group = window->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Button* button = MakeButton("play", {0.f, 0.f}, {200.f, 200.f}, window);
    Tap(At(50.f, 50.f));
    EXPECT_FALSE(button->Press());
    EXPECT_TRUE(clicks.empty());
    // Nothing on the button itself changes between the two taps; only the parent's group decides.
    group->SetInteractable(true);
    Tap(At(50.f, 50.f));
    EXPECT_EQ(clicks, std::vector<std::string>{"play"});
}

TEST_F(EventRoutingTest, AGroupThatBlocksNoRaycastsLetsPointersThrough) {
    MakeButton("under", {0.f, 0.f}, {400.f, 400.f});
    GameObject* overlay = Widget("overlay", {0.f, 0.f}, {400.f, 400.f});
    // The setting on the overlay reaches the button below it in the hierarchy, so the press goes
    // to the button behind.
    overlay->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    MakeButton("over", {0.f, 0.f}, {400.f, 400.f}, overlay);
    Tap(At(50.f, 50.f));
    EXPECT_EQ(clicks, std::vector<std::string>{"under"});
}

TEST_F(EventRoutingTest, HiddenWidgetsAreNotHit) {
    Button* button = MakeButton("play", {0.f, 0.f}, {200.f, 200.f});
    button->GetGameObject().SetActive(false);
    Tap(At(50.f, 50.f));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ui->Raycast(At(50.f, 50.f)), nullptr);
}

TEST_F(EventRoutingTest, APressedButtonIsTintedUntilReleased) {
    Button* button = MakeButton("play", {0.f, 0.f}, {200.f, 200.f});
    Input::PointerDown(1, At(50.f, 50.f));
    Frame();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_LT(button->TargetGraphic()->Tint().r, 1.f);
    Input::PointerUp(1, At(50.f, 50.f));
    Frame();
    EXPECT_EQ(button->TargetGraphic()->Tint(), Vec4(1.f));
}

}  // namespace
