/*
 * Lets the player edit the arrangement of the match controls on a preview built from the same
 * layout file. Each input, whether a drag, a slider or a button, changes _edited and then calls
 * Redraw, which applies it to the preview through HudArranger. Nothing is stored until Done, which
 * saves the arrangement and hands it to the game window. Awake must have built the preview first,
 * as Redraw does nothing without the arranger.
 */
#include "game/ui/match/HudLayoutWindow.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/Interface.h"
#include "game/ui/LayoutLoader.h"
#include "game/ui/Theme.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/match/HudArranger.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

constexpr float kPreviewMargin = 24.f;  // dp, as the match HUD without a reported safe area
const engine::Image::Border kPicked{{1.f, 0.8f, 0.25f, 1.f}, 3.f};

// A control of the preview: a finger on it picks it and drags it along.
class ControlHandle : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<HudLayoutWindow> editor;

    // The object's name is the key used in the arrangement, so the handle needs no identity of its
    // own.
    void OnPointerDown(const engine::PointerEventData&) override {
        if (editor) editor->Select(GetGameObject().Name());
    }
    void OnDrag(const engine::PointerEventData& event) override {
        const auto* rect = GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
        // With a scale factor of 2 and 1.5 units per dp there are 3 pixels to a dp, so a drag of
        // 30 pixels right and 12 down becomes (10, -4).
        if (!editor || !canvas) return;
        // Screen pixels (y down) to dp (y up).
        const float pixelsPerDp = canvas->ScaleFactor() * Theme::Current().UnitsPerDp();
        editor->Drag(GetGameObject().Name(), Vec2(event.delta.x, -event.delta.y) / pixelsPerDp);
    }
    void OnPointerUp(const engine::PointerEventData&) override {}
    bool WantsDrag() const override { return true; }
};

template <class T>
T* Widget(GameObject& root, const char* path) {
    GameObject* object = root.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

WindowCore* SettingsWindow() {
    const Interface* ui = Interface::Instance();
    return ui ? ui->Windows().Settings.Get() : nullptr;
}

}  // namespace

// Null when there is no interface or its window is not of this type.
HudLayoutWindow* HudLayoutWindow::Find() {
    const Interface* ui = Interface::Instance();
    return ui ? dynamic_cast<HudLayoutWindow*>(ui->Windows().HudLayout.Get()) : nullptr;
}

void HudLayoutWindow::Awake() {
    _opacity = Part<engine::Slider>("OpacitySlider");
    _size = Part<engine::Slider>("SizeSlider");
    GameObject* preview = PartObject("Preview");
    if (auto* done = Part<engine::Button>("DoneButton"))
        done->OnClick().AddListener([this] { Done(); });
    if (auto* reset = Part<engine::Button>("ResetButton"))
        reset->OnClick().AddListener([this] { Reset(); });
    if (auto* swap = Part<engine::Button>("SwapSidesButton"))
        swap->OnClick().AddListener([this] { SwapSides(); });
    // The preview cannot be edited without both sliders, because Redraw sets them each time; the
    // listeners and controls are therefore not made.
    if (!preview || !_opacity || !_size) return;
    _opacity->OnValueChanged().AddListener([this](float value) {
        _edited.opacity = value;
        Redraw();
    });
    _size->OnValueChanged().AddListener([this](float value) {
        if (_selected.empty()) return;
        // Creates the entry if the control had none, with its offset left at zero.
        _edited.placements[_selected].scale = value;
        Redraw();
    });

    GameObject* controls = GetScene().CreateObject("Controls", preview);
    auto* rect = controls->AddComponent<engine::RectTransform>();
    rect->Stretch();
    rect->SetSizeDelta(Vec2(-2.f * Theme::Current().Dp(kPreviewMargin)));
    if (!LayoutLoader::LoadInto(*controls, "UI/GameControls")) return;
    // Every movable control shows; what takes another's place stays hidden under it.
    for (const std::string& name : HudLayout::MovableControls())
        if (GameObject* control = controls->Find(name)) {
            // Shown whatever state the layout file gives them, since a control such as the get-on
            // button has to be visible to be dragged.
            control->SetActive(true);
            control->AddComponent<ControlHandle>()->editor = this;
            // The image must catch pointer rays for the finger to reach the handle.
            if (auto* image = control->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
        }
    for (const char* hidden : {"ShortJumpButton", "CarPanel", "RebornPanel"})
        if (GameObject* control = controls->Find(hidden)) control->SetActive(false);
    // What the match fills in: a half-spent run bar, a magazine count, no weapon picture.
    const Vec4 runColor{1.f, 0.78f, 0.2f, 1.f};
    for (const char* part : {"RunBar/Value", "RunBar/Icon"})
        if (auto* image = Widget<engine::Image>(*controls, part)) image->SetColor(runColor);
    if (auto* fill = Widget<engine::Image>(*controls, "RunBar/Value")) fill->SetFillAmount(0.6f);
    if (auto* icon = Widget<engine::Image>(*controls, "WeaponPanel/WeaponIcon"))
        icon->SetColor(Vec4(0.f));
    if (auto* rounds = Widget<engine::Text>(*controls, "WeaponPanel/Rounds"))
        rounds->SetText("30 / 90");
    // The stick where a left thumb would rest.
    if (auto* base = controls->Find("JoystickArea/Joystick/Base"))
        base->GetComponent<engine::RectTransform>()->SetAnchoredPosition(Theme::Current().Dp(1.f) *
                                                                         Vec2(110.f, 100.f));
    // Taken last, so the stick's new resting place and the hidden controls above are settled
    // before anything is arranged.
    _arranger = controls->AddComponent<HudArranger>();
    _arranger->Remember();
}

void HudLayoutWindow::Show() {
    // The settings give way to the preview, and come back on Done.
    WindowCore* settings = SettingsWindow();
    // Remembered so that Done brings the settings back only if they were open before.
    _reopenSettings = settings && settings->Opened();
    if (_reopenSettings) settings->Hide();
    GetGameObject().SetAsLastSibling();
    WindowCore::Show();
    // Read again at each opening, so edits that were not stored through Done are dropped.
    _edited = HudLayout::Stored();
    _selected = "AttackButton";
    Redraw();
}

// Stores first, then rearranges the running match's controls if there is a game window, so the
// change shows without a restart.
void HudLayoutWindow::Done() {
    _edited.Store();
    if (GameWindow* game = GameWindow::Find()) game->ArrangeControls(_edited);
    WindowCore::Hide();
    if (WindowCore* settings = SettingsWindow(); settings && _reopenSettings) settings->Show();
}

// Only the edited copy returns to the defaults; the stored arrangement stays until Done.
void HudLayoutWindow::Reset() {
    _edited = HudLayout{};
    Redraw();
}

// The offsets stay as they are, because HudArranger mirrors them when it applies the layout.
void HudLayoutWindow::SwapSides() {
    _edited.leftHanded = !_edited.leftHanded;
    Redraw();
}

// The size slider works on the selected control, so Redraw also moves it to that control's scale.
void HudLayoutWindow::Select(const std::string& control) {
    _selected = control;
    Redraw();
}

// Dragging selects as well. In a left-handed layout a move of 10 dp to the right is kept as -10,
// which the mirror shows as 10 to the right again.
void HudLayoutWindow::Drag(const std::string& control, Vec2 dp) {
    _selected = control;
    // Offsets are kept for the right-handed side; the mirror turns them round.
    if (_edited.leftHanded) dp.x = -dp.x;
    // Each event brings only the movement since the last one, so the steps are added up.
    _edited.placements[control].offset += dp;
    Redraw();
}

void HudLayoutWindow::Redraw() {
    if (!_arranger) return;
    _arranger->Apply(_edited);
    // Set without notifying: the sliders' listeners write to _edited and call Redraw, so an
    // ordinary set would come back here.
    _opacity->SetValueWithoutNotify(_edited.opacity);
    _size->SetValueWithoutNotify(_edited.PlacementOf(_selected).scale);
    const float unitsPerDp = Theme::Current().UnitsPerDp();
    for (const std::string& name : HudLayout::MovableControls()) {
        GameObject* control = _arranger->GetGameObject().Find(name);
        auto* image = control ? control->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        // Border widths are given in dp and scaled to canvas units, like kPicked's width below.
        const engine::Image::Border normal{{1.f, 1.f, 1.f, 0.55f}, 1.5f * unitsPerDp};
        image->SetBorder(name == _selected
                             ? engine::Image::Border{kPicked.color, kPicked.width * unitsPerDp}
                             : normal);
    }
}
