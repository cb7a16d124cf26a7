#pragma once
// The event system and the drawing of every canvas.
// Input() (after the InputSystem started the frame): rebuilds the layout groups, then routes
// each engine::Input pointer on its own: a press goes to the topmost raycast-target widget
// under it (its nearest PointerHandler), moves while held go to the drag handler found at the
// press, and the lift to the pressed handler (plus a click when still over it) and to the
// drag handler when it dragged. Several fingers are routed at once. Typing goes to the
// focused input fields; the "Debug" and "Console" buttons toggle the debug panel and the
// console overlay.
// Present() (windowed only): rebuilds the layouts again and draws the canvases in hierarchy
// order through an ImGui draw list, then the debug panel and the console, over the 3D scene.
// Headless, widgets, layout and routing work the same and nothing is drawn.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"

struct ImDrawList;

namespace engine {

class Canvas;
class Console;
class ConsoleOverlay;
class Graphic;
class GuiContext;

class UiSystem : public SceneSystem {
public:
    // With `draw`, a GL 3.3 (or GLES 3.0) context must be current from the first Present on.
    explicit UiSystem(Scene& scene, bool draw = false);
    ~UiSystem() override;

    void Input() override;
    void Present() override;

    // The topmost raycast-target widget under a screen point (pixels, top-left origin).
    Graphic* Raycast(Vec2 screenPoint) const;
    // Rebuilds every active layout group, nested groups first.
    void RebuildLayouts();

    struct CanvasTexts {
        std::string canvas;  // the canvas object's path
        std::vector<std::string> texts;
    };
    // Non-empty texts of active canvases, in drawing order, leaving out fully transparent ones
    // and those scrolled out of their scroll view.
    std::vector<CanvasTexts> VisibleTexts() const;

    // Draws every visible widget into `list` (inside an ImGui frame), clipped by scroll views,
    // in as few commands as draw the same picture.
    void DrawWidgets(ImDrawList& list) const;

    // When drawing, the overlay shows this console's output and feeds it the lines typed.
    void AttachConsole(Console& console);
    bool ConsoleVisible() const;
    void SetConsoleVisible(bool visible);
    // Whether a GL context was found and the UI draws.
    bool Drawing() const;

private:
    // One graphic of this frame, in drawing order.
    struct Drawn {
        Graphic* graphic;
        UiRect rect;   // screen pixels
        UiRect clip;   // the scroll views' viewports around it
        float alpha;   // product of the opacity groups
        bool raycast;  // no group lets pointers pass through it
        float pixelsPerUnit;
        const Canvas* canvas;
    };
    struct PointerState {
        Ref<Component> press;
        Ref<Component> drag;
        Vec2 pressPosition{0.f};
        Vec2 lastPosition{0.f};
        bool clickEligible = true;
        bool dragged = false;  // the drag handler has had an OnDrag
    };

    // What a walk down one canvas carries from a parent to its children.
    struct Walk {
        const Canvas* canvas;
        float pixelsPerUnit;  // the canvas's scale factor
        RectTransform::Placement space;
        UiRect clip;
        float alpha;
        bool raycast;
    };
    std::vector<Drawn> Collect() const;
    void Visit(GameObject& object, Walk walk, std::vector<Drawn>& out) const;
    static Graphic* RaycastIn(const std::vector<Drawn>& frame, Vec2 screenPoint);
    void Route(const std::vector<engine::Input::Pointer>& pointers);
    void Press(const engine::Input::Pointer& pointer, const std::vector<Drawn>& frame);
    void Move(const engine::Input::Pointer& pointer, PointerState& state);
    void Release(const engine::Input::Pointer& pointer, PointerState& state,
                 const std::vector<Drawn>& frame);
    void EndEditsExcept(const Component* target);
    void TypeIntoFocusedFields();
    void Draw();

    Scene& scene_;
    bool wantDraw_;
    std::unique_ptr<GuiContext> gui_;
    std::unique_ptr<ConsoleOverlay> console_;
    std::map<int, PointerState> pointers_;
};

}  // namespace engine
