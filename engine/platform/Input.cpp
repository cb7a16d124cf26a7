/*
 * Gathers input from devices and scripts and turns it into one steady state per frame. Presses,
 * releases and pointer events only join a queue; BeginFrame clears the last frame's edges, applies
 * the queue in order until an event would change the same pointer or control twice, then works out
 * the actions from the held controls. The button, pointer and key queries read that result.
 * SetAxis skips the queue and writes to the state directly. Everything shares one static State
 * without a lock, so calls must not overlap between threads.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/InputBinding.h"

namespace engine {

namespace {

using Device = InputBinding::Device;
// A physical control (a key, a mouse button) or a script's hold of an action.
using Control = std::pair<int, int>;
// Device values start at 0, so -1 cannot collide with a key or a mouse button.
constexpr int kScript = -1;

struct Event {
    enum class Kind { PointerDown, PointerMove, PointerUp, Press, Release } kind;
    int id = 0;  // pointer id
    Vec2 position{0.f};
    Control control{0, 0};
};

Control ControlOf(Device device, int code) {
    return {static_cast<int>(device), code};
}

// A script's hold of an action is keyed by the action's first binding, so scripts and
// devices meet in one set of held controls.
std::optional<Control> ScriptControl(std::string_view action) {
    const auto* begin = std::begin(kInputBindings);
    const auto* end = std::end(kInputBindings);
    const auto* it = std::find_if(begin, end, [&](const InputBinding& b) {
        return b.direction == 0.f && b.target == action;
    });
    if (it == end) return std::nullopt;
    // The index of the action's first row: "Run" gives {-1, 8}, the left shift row. Scripts
    // holding the same action share this key, so one release lets go for all of them.
    return Control{kScript, static_cast<int>(it - begin)};
}

bool IsMouseAxis(std::string_view name) {
    return name == "Mouse X" || name == "Mouse Y";
}

}  // namespace

// The pending fields collect what arrives between frames and the others are what queries see.
// Device controls and script holds sit together in held, from which actions is derived.
struct Input::State {
    std::vector<Pointer> pointers;
    std::vector<Event> pending;
    std::set<Control> held;
    std::set<std::string, std::less<>> actions;
    std::set<std::string, std::less<>> previousActions;
    std::map<std::string, float, std::less<>> axes;
    Vec2 mouseDelta{0.f};
    Vec2 pendingMouseDelta{0.f};
    std::set<SDL_Keycode> keysDown;
    std::set<SDL_Keycode> pendingKeysDown;
    std::string text;
    std::string pendingText;

    Pointer* Find(int id) {
        auto it = std::find_if(pointers.begin(), pointers.end(),
                               [id](const Pointer& p) { return p.id == id; });
        return it == pointers.end() ? nullptr : &*it;
    }
    void ClearEdges();
    // Applies one event; false when its pointer or control already changed this frame, so
    // it and every later event wait for the next one.
    bool Apply(const Event& event, std::set<int>& changedPointers,
               std::set<Control>& changedControls);
    void ApplyPointer(const Event& event);
    void UpdateActions();
    bool Holds(std::string_view action) const;
};

Input::State& Input::Get() {
    static State state;
    return state;
}

void Input::State::ClearEdges() {
    // A lifted pointer stays for one frame so that its released flag can be seen. It goes before
    // new events are applied, which frees its id for another press.
    std::erase_if(pointers, [](const Pointer& p) { return p.released; });
    for (Pointer& p : pointers) {
        p.pressed = false;
        p.delta = Vec2(0.f);
    }
    // Copied before UpdateActions overwrites actions, since GetButtonDown and GetButtonUp compare
    // the two sets.
    previousActions = actions;
}

bool Input::State::Apply(const Event& event, std::set<int>& changedPointers,
                         std::set<Control>& changedControls) {
    switch (event.kind) {
        case Event::Kind::PointerMove:
            ApplyPointer(event);
            return true;
        case Event::Kind::PointerDown:
        case Event::Kind::PointerUp:
            // If the down and up of pointer 3 arrive together, the down inserts 3 and is applied;
            // the up finds 3 already there, returns false and is left for the next BeginFrame.
            if (!changedPointers.insert(event.id).second) return false;
            ApplyPointer(event);
            return true;
        case Event::Kind::Press:
        case Event::Kind::Release:
            if (!changedControls.insert(event.control).second) return false;
            if (event.kind == Event::Kind::Press)
                held.insert(event.control);
            else
                held.erase(event.control);
            return true;
    }
    return true;
}

void Input::State::ApplyPointer(const Event& event) {
    Pointer* p = Find(event.id);
    if (!p) {
        // A move or an up for a pointer that never went down is dropped.
        if (event.kind != Event::Kind::PointerDown) return;
        pointers.push_back({event.id, event.position, Vec2(0.f), true, true, false});
        return;
    }
    // Adds up over all moves of the frame: from x 10 to 14 and then to 20 gives a delta of 10. A
    // down for a pointer already present lands here too and only moves it.
    p->delta += event.position - p->position;
    p->position = event.position;
    if (event.kind == Event::Kind::PointerUp) {
        p->held = false;
        p->released = true;
    }
}

bool Input::State::Holds(std::string_view action) const {
    const auto script = ScriptControl(action);
    if (script && held.contains(*script)) return true;
    return std::any_of(std::begin(kInputBindings), std::end(kInputBindings),
                       [&](const InputBinding& b) {
                           return b.direction == 0.f && b.target == action &&
                                  held.contains(ControlOf(b.device, b.code));
                       });
}

void Input::State::UpdateActions() {
    // Built anew from the held controls, so an action with two bindings stays on until both are
    // up: letting go of the left shift keeps "Run" while the right one is down.
    actions.clear();
    for (const InputBinding& b : kInputBindings)
        if (b.direction == 0.f && Holds(b.target)) actions.insert(std::string(b.target));
}

const std::vector<Input::Pointer>& Input::Pointers() {
    return Get().pointers;
}

const Input::Pointer* Input::FindPointer(int id) {
    // Points into the pointer list, so the result must not be kept past the next BeginFrame or
    // Reset, which may move or remove entries.
    return Get().Find(id);
}

float Input::GetAxis(std::string_view name) {
    const State& s = Get();
    if (name == "Mouse X") return s.mouseDelta.x;
    // Screen y grows downwards; the sign is turned so that up is positive.
    if (name == "Mouse Y") return -s.mouseDelta.y;
    float keys = 0.f;
    for (const InputBinding& b : kInputBindings)
        if (b.direction != 0.f && b.target == name && s.held.contains(ControlOf(b.device, b.code)))
            keys += b.direction;
    // W and Up together sum to 2 and clamp to 1, and opposite keys cancel to 0. Without "Run" the
    // 1 becomes 0.5.
    keys = std::clamp(keys, -1.f, 1.f) * (s.actions.contains("Run") ? 1.f : kPartialDeflection);
    auto it = s.axes.find(name);
    const float set = it == s.axes.end() ? 0.f : it->second;
    // A stick at 0.8 plus a walking key at 0.5 makes 1.3, clamped to 1. SetAxis stores its value
    // unclamped, so this also bounds the stick alone.
    return std::clamp(set + keys, -1.f, 1.f);
}

void Input::SetAxis(std::string_view name, float value) {
    if (IsMouseAxis(name)) {
        Log::Error("Input: axis ", name, " follows the mouse and cannot be set");
        return;
    }
    Get().axes.insert_or_assign(std::string(name), value);
}

bool Input::GetButton(std::string_view action) {
    return Get().actions.contains(action);
}

bool Input::GetButtonDown(std::string_view action) {
    // Compares actions, not keys: pressing a second binding while the first is held gives no new
    // edge.
    return GetButton(action) && !Get().previousActions.contains(action);
}

bool Input::GetButtonUp(std::string_view action) {
    return !GetButton(action) && Get().previousActions.contains(action);
}

bool Input::GetKeyDown(SDL_Keycode key) {
    return Get().keysDown.contains(key);
}

const std::string& Input::TextInput() {
    return Get().text;
}

void Input::PointerDown(int id, Vec2 position) {
    Get().pending.push_back({Event::Kind::PointerDown, id, position, {}});
}

void Input::PointerMove(int id, Vec2 position) {
    Get().pending.push_back({Event::Kind::PointerMove, id, position, {}});
}

void Input::PointerUp(int id, Vec2 position) {
    Get().pending.push_back({Event::Kind::PointerUp, id, position, {}});
}

void Input::SetButton(std::string_view action, bool held) {
    const auto control = ScriptControl(action);
    if (!control) {
        Log::Error("Input: no action named ", action);
        return;
    }
    Get().pending.push_back({held ? Event::Kind::Press : Event::Kind::Release, 0, {}, *control});
}

void Input::KeyDown(SDL_Keycode key, bool repeat) {
    State& s = Get();
    s.pendingKeysDown.insert(key);
    // An auto-repeat counts for GetKeyDown but is no new press. Queued, it would use up the key's
    // one change for the frame and make a release wait.
    if (!repeat) s.pending.push_back({Event::Kind::Press, 0, {}, ControlOf(Device::Key, key)});
}

void Input::KeyUp(SDL_Keycode key) {
    Get().pending.push_back({Event::Kind::Release, 0, {}, ControlOf(Device::Key, key)});
}

void Input::MouseButton(std::uint8_t button, bool down) {
    const Control control = ControlOf(Device::MouseButton, button);
    Get().pending.push_back({down ? Event::Kind::Press : Event::Kind::Release, 0, {}, control});
}

void Input::MouseMotion(Vec2 delta) {
    Get().pendingMouseDelta += delta;
}

void Input::AddText(std::string_view text) {
    Get().pendingText += text;
}

void Input::BeginFrame() {
    State& s = Get();
    s.ClearEdges();
    std::set<int> changedPointers;
    std::set<Control> changedControls;
    std::size_t applied = 0;
    // Stops at the first refused event instead of skipping it, so later events cannot overtake it.
    // The rest stay at the front of the queue for the next frame.
    while (applied < s.pending.size() &&
           s.Apply(s.pending[applied], changedPointers, changedControls))
        ++applied;
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(applied));
    s.UpdateActions();
    // Mouse motion, key-downs and text are not queued events, so they pass over whole each frame,
    // even when some events have to wait.
    s.mouseDelta = std::exchange(s.pendingMouseDelta, Vec2(0.f));
    s.keysDown = std::exchange(s.pendingKeysDown, {});
    s.text = std::exchange(s.pendingText, {});
}

void Input::Reset() {
    // Clears previousActions along with actions, so what was held vanishes without GetButtonUp
    // reporting it.
    Get() = State{};
}

}  // namespace engine
