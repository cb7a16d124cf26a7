/*
 * Builds the settings button and the settings window in code, object by object. Small helpers
 * stack up: Rect places an object, Box adds a coloured image, TextButton, OnOffToggle and
 * RangeSlider make controls from boxes and labels, and BuildSettingsWindow assembles them. The
 * finished window is entered in the interface's window set, which is where Settings finds it when
 * the button or Back asks for it.
 */
#include "game/ui/WindowTemplates.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/Interface.h"
#include "game/ui/Settings.h"
#include "game/ui/menu/SettingsWindow.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

// The fourth number is alpha: the panel lets a trace of the backdrop through, the controls none.
const Vec4 kPanelColor{0.11f, 0.12f, 0.18f, 0.97f};
const Vec4 kControlColor{0.27f, 0.29f, 0.38f, 1.f};
const Vec4 kAccentColor{0.33f, 0.78f, 0.42f, 1.f};
const Vec4 kButtonColor{0.24f, 0.44f, 0.86f, 1.f};
const Vec4 kCloseColor{0.82f, 0.3f, 0.3f, 1.f};

// A rectangle anchored at `anchor` of its parent, with the same point of itself there.
engine::RectTransform* Rect(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    // Both anchors coincide, so the size delta is the actual size. With anchor {1, 1} and position
    // {-24, -24}, the object's top right corner sits 24 units in from its parent's on both sides.
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

GameObject* Box(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                Vec4 color) {
    GameObject* object = parent.GetScene().CreateObject(name, &parent);
    Rect(*object, anchor, position, size);
    object->AddComponent<engine::Image>()->SetColor(color);
    return object;
}

engine::Text* Label(GameObject& parent, const std::string& text, float fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    GameObject* object = parent.GetScene().CreateObject("Text", &parent);
    // The text fills its parent, so the parent's rectangle sets where it goes and the alignment
    // places it within.
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = object->AddComponent<engine::Text>(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    // Touches pass through the caption to the control beneath it.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* TextButton(GameObject& parent, const std::string& name, const std::string& text,
                           Vec2 anchor, Vec2 position, Vec2 size, Vec4 color) {
    GameObject* object = Box(parent, name, anchor, position, size, color);
    // The font follows the height: a button 100 units tall gets size 50.
    Label(*object, text, size.y * 0.5f);
    return object->AddComponent<engine::Button>();
}

// A settings line: its caption on the left, its control on the right.
GameObject* Row(GameObject& rows, const std::string& caption) {
    GameObject* row = rows.GetScene().CreateObject(caption + "Row", &rows);
    // The width is left at 0 for the layout group, which is told to expand its children; the
    // height of 110 is the row's own.
    row->AddComponent<engine::RectTransform>()->SetSizeDelta({0.f, 110.f});
    Label(*row, caption, 44.f, engine::TextAnchor::MiddleLeft);
    return row;
}

engine::Toggle* OnOffToggle(GameObject& rows, const std::string& name, const std::string& caption) {
    GameObject* box =
        Box(*Row(rows, caption), name, {1.f, 0.5f}, {0.f, 0.f}, {90.f, 90.f}, kControlColor);
    // A mark of 62 centred in a box of 90 leaves a margin of 14 on each side.
    GameObject* check =
        Box(*box, "Checkmark", {0.5f, 0.5f}, {0.f, 0.f}, {62.f, 62.f}, kAccentColor);
    // The mark lies over the box that carries the toggle, so it must not take the touch itself.
    check->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* toggle = box->AddComponent<engine::Toggle>();
    toggle->SetCheckGraphic(check->GetComponent<engine::Image>());
    return toggle;
}

engine::Slider* RangeSlider(GameObject& rows, const std::string& name, const std::string& caption,
                            float min, float max) {
    GameObject* track =
        Box(*Row(rows, caption), name, {1.f, 0.5f}, {0.f, 0.f}, {420.f, 28.f}, kControlColor);
    GameObject* fill = Box(*track, "Fill", {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, kAccentColor);
    // Replaces the anchors Box set: the fill now spans the track's full height at its left edge,
    // with no width until the slider drives it.
    fill->GetComponent<engine::RectTransform>()->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    fill->GetComponent<engine::Image>()->SetRaycastTarget(false);
    GameObject* handle = Box(*track, "Handle", {0.f, 0.5f}, {0.f, 0.f}, {44.f, 64.f}, Vec4(1.f));
    // Centres the handle on its point of the track; with the pivot from Box its left edge would
    // sit there.
    handle->GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    handle->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The slider sits on the track, and fill and handle ignore touches, so the track receives them
    // all.
    auto* slider = track->AddComponent<engine::Slider>();
    slider->SetRange(min, max);
    slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
    slider->SetHandleRect(handle->GetComponent<engine::RectTransform>());
    return slider;
}

GameObject* SettingsControls(GameObject& panel) {
    GameObject* rows = panel.GetScene().CreateObject("Rows", &panel);
    auto* rect = rows->AddComponent<engine::RectTransform>();
    rect->Stretch();
    // On a stretched rectangle the delta is relative to the parent: the 1000 by 760 panel leaves
    // 880 by 460. Three rows of 110 with two gaps of 16 need 362, so there is room for one more
    // row (488 would not fit with the gap), unless the heights shrink.
    rect->SetSizeDelta({-120.f, -300.f});
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(16.f);
    layout->SetExpandChildren(true);
    return rows;
}

// A canvas of its own, so the window can be raised over the others: a dimmed screen that
// keeps touches off the game, and the panel on it.
void BuildSettingsWindow(Interface& ui) {
    GameObject* window = ui.GetScene().CreateObject("SettingsWindow", &ui.GetGameObject());
    window->AddComponent<engine::Canvas>();
    GameObject* backdrop =
        Box(*window, "Backdrop", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f, 0.f, 0.6f});
    // Overrides the zero size given above, so the backdrop covers the whole canvas.
    backdrop->GetComponent<engine::RectTransform>()->Stretch();
    GameObject* panel =
        Box(*backdrop, "Panel", {0.5f, 0.5f}, {0.f, 0.f}, {1000.f, 760.f}, kPanelColor);
    // The title needs an object of its own, because a label stretches over whatever it is put on.
    GameObject* title = ui.GetScene().CreateObject("Title", panel);
    Rect(*title, {0.5f, 1.f}, {0.f, -30.f}, {600.f, 100.f});
    Label(*title, "Settings", 64.f);

    GameObject* rows = SettingsControls(*panel);
    auto* sounds = OnOffToggle(*rows, "SoundsToggle", "Sound");
    auto* vibro = OnOffToggle(*rows, "VibroToggle", "Vibration");
    auto* sensitivity =
        RangeSlider(*rows, "CameraSensitivitySlider", "Camera sensitivity", 0.05f, 1.f);
    // Added after the controls it is given and before the buttons whose handlers capture it.
    auto* settings = window->AddComponent<SettingsWindow>(sounds, vibro, sensitivity);

    // The handlers hold a plain pointer to the window component; the buttons are below the same
    // window object.
    TextButton(*panel, "PrivacyButton", "Privacy policy", {0.f, 0.f}, {60.f, 50.f}, {420.f, 100.f},
               kButtonColor)
        ->OnClick()
        .AddListener([settings] { settings->OpenPrivacy(); });
    // Mirrors the privacy button: two widths of 420 and two insets of 60 take 960 of the panel's
    // 1000, leaving 40 between them.
    TextButton(*panel, "MenuButton", "Main menu", {1.f, 0.f}, {-60.f, 50.f}, {420.f, 100.f},
               kButtonColor)
        ->OnClick()
        .AddListener([settings] { settings->GoToMenu(); });
    TextButton(*panel, "CloseButton", "\u2715", {1.f, 1.f}, {-24.f, -24.f}, {90.f, 90.f},
               kCloseColor)
        ->OnClick()
        .AddListener([settings] { settings->Hide(); });
    // Hidden as built: Hide() would save the controls' unset values.
    window->SetActive(false);
    // Until this is set, Settings::Show and the Back key have no settings window to open.
    ui.EditWindows().Settings = settings;
}

}  // namespace

void WindowTemplates::Build(Interface& ui) {
    GameObject* canvas = ui.GetScene().CreateObject("Canvas", &ui.GetGameObject());
    canvas->AddComponent<engine::Canvas>();
    TextButton(*canvas, "SettingsButton", "\u2699", {1.f, 1.f}, {-24.f, -24.f}, {96.f, 96.f},
               kControlColor)
        ->OnClick()
        .AddListener([] {
            // Looked up at each press, so the button can be built before Settings exists and does
            // nothing while there is none.
            if (Settings* settings = Settings::Instance()) settings->Show();
        });
    // Built after the button's canvas, so it is the later of the two among the interface's
    // children.
    BuildSettingsWindow(ui);
}
