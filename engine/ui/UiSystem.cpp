/*
 * Routing, drawing and the text listing all work from Collect, which walks the canvases into a
 * flat list of graphics in drawing order, each with its screen rectangle, clip, opacity and
 * raycast flag. Hit tests read that list backwards, drawing reads it forwards. Input rebuilds the
 * layouts before it routes, and Present rebuilds them again, since handlers may have changed
 * widgets in between. Across frames the system keeps one PointerState for each finger that pressed
 * a widget, dropped at its lift, and the GUI context made at the first Present.
 */
#include "engine/ui/UiSystem.h"

#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ConsoleOverlay.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/DrawBatches.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GuiContext.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Moving further than this from the press hands the pointer to a drag handler above the
// pressed one (a scroll view), which cancels the click.
constexpr float kDragThresholdPixels = 10.f;

UiRect WholeScreen() {
    return {Vec2(0.f),
            Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()))};
}

// The nearest live pointer handler at or above `object`; with `drag`, one that drags.
Component* HandlerAbove(GameObject* object, bool drag) {
    for (GameObject* o = object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (handler && c->IsActiveAndEnabled() && (!drag || handler->WantsDrag()))
                return c.get();
        }
    }
    return nullptr;
}

PointerHandler* AsHandler(const Ref<Component>& c) {
    return c ? dynamic_cast<PointerHandler*>(c.Get()) : nullptr;
}

// A canvas nested in another is reached by the walk of the outer one, so starting a walk there too
// would list its widgets twice.
bool IsTopCanvas(const Canvas& canvas) {
    const GameObject* parent = canvas.GetGameObject().Parent();
    return canvas.Enabled() && (!parent || !parent->GetComponentInParent<Canvas>(true));
}

}  // namespace

UiSystem::UiSystem(Scene& scene, bool draw) : scene_(scene), wantDraw_(draw) {
    // The scene is built and its first frame run before anything is drawn: time enough.
    if (wantDraw_) Fonts::ReadFilesAhead();
}

UiSystem::~UiSystem() = default;

void UiSystem::Input() {
    if (engine::Input::GetButtonDown("Debug")) DebugPanel::SetVisible(!DebugPanel::Visible());
    if (engine::Input::GetButtonDown("Console")) SetConsoleVisible(!ConsoleVisible());
    RebuildLayouts();
    Route(engine::Input::Pointers());
    // Typing comes after routing, so a press in this frame has already ended the edits it
    // interrupts. While the console is shown the fields get no keys.
    if (!ConsoleVisible()) TypeIntoFocusedFields();
}

void UiSystem::Present() {
    if (!wantDraw_) return;
    if (!gui_) {
        gui_ = GuiContext::Create();
        // Without a context there is nothing to draw on: stay headless from now on.
        if (!gui_) {
            wantDraw_ = false;
            return;
        }
    }
    RebuildLayouts();
    Draw();
}

bool UiSystem::Drawing() const {
    return gui_ != nullptr;
}

void UiSystem::RebuildLayouts() {
    for (LayoutGroup* group : LayoutGroup::Live(scene_)) {
        // The search starts at the parent because starting at the group's own object would find
        // the group itself.
        const GameObject* parent = group->GetGameObject().Parent();
        // Outermost groups only: each rebuilds the groups nested in it.
        if (!parent || !parent->GetComponentInParent<LayoutGroup>()) group->RebuildNow();
    }
}

// The walk is passed by value, so what an object changes in it (opacity, clip, space) reaches its
// children but not its siblings.
void UiSystem::Visit(GameObject& object, Walk walk, std::vector<Drawn>& out) const {
    if (!object.ActiveSelf()) return;
    const RectTransform* rect = nullptr;
    bool scrolls = false;
    // Components may come in any order, so graphics are added with placeholder values and filled
    // in from this index once the rectangle and opacity groups are known.
    std::size_t firstGraphic = out.size();
    for (const auto& c : object.Components()) {
        // Most likely first: every widget has a rectangle, most have a graphic.
        if (const auto* r = dynamic_cast<const RectTransform*>(c.get())) {
            rect = r;
        } else if (auto* graphic = dynamic_cast<Graphic*>(c.get())) {
            if (graphic->Enabled())
                out.push_back({graphic, {}, walk.clip, 1.f, true, 1.f, walk.canvas});
        } else if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
            if (!group->Enabled()) continue;
            // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. Once one group lets pointers
            // through, nothing below can block them again.
            walk.alpha *= group->Alpha();
            walk.raycast = walk.raycast && group->BlocksRaycasts();
        } else if (dynamic_cast<const ScrollView*>(c.get())) {
            scrolls = true;
        }
    }
    if (!rect) {
        // Only this object's own graphics are dropped; its children are still visited, placed in
        // the space inherited from above.
        out.resize(firstGraphic);  // a graphic needs a rectangle
    } else {
        // The canvas's own object is skipped because the walk already starts with the canvas
        // rectangle as its space.
        if (&object != &walk.canvas->GetGameObject()) walk.space = rect->PlaceIn(walk.space);
        const UiRect canvasRect = walk.space.InCanvas();
        const float height = static_cast<float>(Screen::Height());
        // Canvas y runs up and screen y down, so the top edge comes from max.y. With a height of
        // 1080 and 2 pixels per unit, canvas y 100..200 becomes screen y 680..880.
        const UiRect screen{
            {canvasRect.min.x * walk.pixelsPerUnit, height - canvasRect.max.y * walk.pixelsPerUnit},
            {canvasRect.max.x * walk.pixelsPerUnit,
             height - canvasRect.min.y * walk.pixelsPerUnit}};
        for (std::size_t i = firstGraphic; i < out.size(); ++i) {
            out[i].rect = screen;
            out[i].alpha = walk.alpha;
            out[i].raycast = walk.raycast;
            out[i].pixelsPerUnit = walk.space.scale.y * walk.pixelsPerUnit;
        }
        // Narrowed after this object's graphics took their clip, so a scroll view's own background
        // is not cut by its viewport, only its children are.
        if (scrolls) walk.clip = walk.clip.Intersect(screen);
    }
    for (GameObject* child : object.Children()) Visit(*child, walk, out);
}

std::vector<UiSystem::Drawn> UiSystem::Collect() const {
    std::vector<Drawn> frame;
    for (const Canvas* canvas : Canvas::Live(scene_)) {
        if (!IsTopCanvas(*canvas)) continue;
        const Walk walk{canvas, canvas->ScaleFactor(), {canvas->Rect()}, WholeScreen(), 1.f, true};
        Visit(canvas->GetGameObject(), walk, frame);
    }
    return frame;
}

Graphic* UiSystem::RaycastIn(const std::vector<Drawn>& frame, Vec2 screenPoint) {
    // The last graphic drawn lies on top, so the first match from the back wins.
    for (auto it = frame.rbegin(); it != frame.rend(); ++it) {
        if (!it->raycast || !it->graphic->RaycastTarget()) continue;
        if (it->rect.Intersect(it->clip).Contains(screenPoint)) return it->graphic;
    }
    return nullptr;
}

Graphic* UiSystem::Raycast(Vec2 screenPoint) const {
    return RaycastIn(Collect(), screenPoint);
}

void UiSystem::Route(const std::vector<engine::Input::Pointer>& pointers) {
    // Both must be empty: with no pointers left but some still remembered, the loop below has to
    // lift them.
    if (pointers.empty() && pointers_.empty()) return;  // no finger: no walk of the widgets
    const std::vector<Drawn> frame = Collect();
    for (const auto& pointer : pointers) {
        if (pointer.pressed) Press(pointer, frame);
        // Looked up after Press, which makes the entry, so a press and lift in one frame still
        // click. A finger that went down on no widget has no entry, and its moves and lift are
        // ignored.
        auto it = pointers_.find(pointer.id);
        if (it == pointers_.end()) continue;
        it->second.lastPosition = pointer.position;
        if (pointer.delta != Vec2(0.f)) Move(pointer, it->second);
        if (pointer.released) {
            Release(pointer, it->second, frame);
            pointers_.erase(it);
        }
    }
    // A pointer that vanished without a release (a lost touch) lifts where it was last seen,
    // so a joystick never stays held; it clicks nothing.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (engine::Input::FindPointer(it->first)) {
            ++it;
            continue;
        }
        PointerState& state = it->second;
        state.clickEligible = false;
        engine::Input::Pointer lost;
        lost.id = it->first;
        lost.position = state.lastPosition;
        Release(lost, state, frame);
        it = pointers_.erase(it);
    }
}

void UiSystem::Press(const engine::Input::Pointer& pointer, const std::vector<Drawn>& frame) {
    // A new press with the same id replaces leftover state, even if it then hits nothing.
    pointers_.erase(pointer.id);
    if (gui_ && gui_->Covers(pointer.position)) return;
    Graphic* hit = RaycastIn(frame, pointer.position);
    Component* press = hit ? HandlerAbove(&hit->GetGameObject(), false) : nullptr;
    // Done before the early return, so a press on empty space also ends the edits.
    EndEditsExcept(press);
    if (!hit) return;
    PointerState state;
    state.press = press;
    state.drag = HandlerAbove(&hit->GetGameObject(), true);
    state.pressPosition = pointer.position;
    pointers_[pointer.id] = state;
    if (PointerHandler* handler = AsHandler(state.press))
        handler->OnPointerDown({pointer.id, pointer.position, Vec2(0.f), pointer.position});
}

void UiSystem::Move(const engine::Input::Pointer& pointer, PointerState& state) {
    // A press at (100, 100) moved to (108, 100) is within the threshold and can still click; at
    // (112, 100) it has gone 12 pixels, the click is cancelled and the drag handler takes over.
    // Since clickEligible stays false, moving back does not stop the drag.
    const bool stolen = state.drag && state.drag != state.press &&
                        glm::length(pointer.position - state.pressPosition) > kDragThresholdPixels;
    if (stolen) state.clickEligible = false;
    // When one handler takes both press and drag, it gets drags from the first movement and may
    // still be clicked.
    if (state.drag != state.press && state.clickEligible) return;
    if (PointerHandler* handler = AsHandler(state.drag)) {
        handler->OnDrag({pointer.id, pointer.position, pointer.delta, state.pressPosition});
        state.dragged = true;
    }
}

void UiSystem::Release(const engine::Input::Pointer& pointer, PointerState& state,
                       const std::vector<Drawn>& frame) {
    const PointerEventData event{pointer.id, pointer.position, Vec2(0.f), state.pressPosition};
    if (PointerHandler* handler = AsHandler(state.press)) {
        handler->OnPointerUp(event);
        Graphic* hit = RaycastIn(frame, pointer.position);
        // The click needs the lift to land on a graphic whose nearest handler is the pressed one,
        // so lifting over another child of the same button still counts.
        if (state.clickEligible && hit &&
            HandlerAbove(&hit->GetGameObject(), false) == state.press.Get())
            handler->OnPointerClick(event);
    }
    if (PointerHandler* dragger = AsHandler(state.drag); dragger && state.dragged)
        dragger->OnEndDrag(event);
}

void UiSystem::EndEditsExcept(const Component* target) {
    const auto focused = InputField::FocusedFields();
    // A null target ends every edit of this scene; fields of other scenes are left alone.
    for (InputField* field : focused)
        if (field != target && &field->GetScene() == &scene_) field->EndEdit();
}

void UiSystem::TypeIntoFocusedFields() {
    const std::string& typed = engine::Input::TextInput();
    const int backspaces = engine::Input::GetKeyDown(SDLK_BACKSPACE) ? 1 : 0;
    const bool submit =
        engine::Input::GetKeyDown(SDLK_RETURN) || engine::Input::GetKeyDown(SDLK_KP_ENTER);
    if (typed.empty() && backspaces == 0 && !submit) return;
    const auto focused = InputField::FocusedFields();
    for (InputField* field : focused)
        if (&field->GetScene() == &scene_) field->Type(typed, backspaces, submit);
}

std::vector<UiSystem::CanvasTexts> UiSystem::VisibleTexts() const {
    std::vector<CanvasTexts> out;
    const Canvas* current = nullptr;
    for (const Drawn& d : Collect()) {
        const auto* text = dynamic_cast<const Text*>(d.graphic);
        // Collect finishes one top canvas before the next, so a change of canvas starts a new
        // entry. A canvas with graphics but no visible text gets an entry with an empty list.
        if (d.canvas != current) {
            current = d.canvas;
            out.push_back({d.canvas->GetGameObject().Path(), {}});
        }
        const bool shown = d.alpha > 0.f && !d.rect.Intersect(d.clip).Empty();
        if (text && shown && !text->GetText().empty() && text->Color().a > 0.f)
            out.back().texts.push_back(text->GetText());
    }
    return out;
}

void UiSystem::AttachConsole(Console& console) {
    // Headless runs keep the console's plain output: there is no window to show it in.
    if (wantDraw_) console_ = std::make_unique<ConsoleOverlay>(console);
}

bool UiSystem::ConsoleVisible() const {
    return console_ && console_->Visible();
}

void UiSystem::SetConsoleVisible(bool visible) {
    if (console_) console_->SetVisible(visible);
}

void UiSystem::DrawWidgets(ImDrawList& list) const {
    std::vector<unsigned> cuts;
    for (const Drawn& d : Collect()) {
        if (d.alpha <= 0.f || d.rect.Intersect(d.clip).Empty()) continue;
        // Notes where this widget's indices begin, for MergeDrawCommands to work with once all are
        // drawn.
        cuts.push_back(static_cast<unsigned>(list.IdxBuffer.Size));
        list.PushClipRect(ImVec2(d.clip.min.x, d.clip.min.y), ImVec2(d.clip.max.x, d.clip.max.y),
                          true);
        d.graphic->Draw({list, d.rect, d.alpha, d.pixelsPerUnit});
        list.PopClipRect();
    }
    MergeDrawCommands(list, cuts);
}

void UiSystem::Draw() {
    gui_->BeginFrame();
    DrawWidgets(gui_->WidgetList());
    if (DebugPanel::Visible()) {
        const std::vector<Canvas*> canvases = Canvas::Live(scene_);
        DebugPanel::Draw(canvases.empty() ? 1.f : canvases.front()->ScaleFactor());
    }
    if (ConsoleVisible()) console_->Draw();
    gui_->EndFrame();
}

}  // namespace engine
