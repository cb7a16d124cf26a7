/*
 * Works the UI from the console: finds controls by path or name and presses them, prints the
 * visible texts, and shows and edits the debug panel. Press looks up the object with FindControl,
 * uses its Button or Toggle, and leaves anything else to TapControl, which goes through the input.
 * The panel commands share the global DebugPanel and do not touch the scene. The other commands
 * hold the scene by reference, so it must outlive their use.
 */
#include "app/commands/UiCommands.h"

#include <algorithm>
#include <string>

#include "app/commands/ParseNumber.h"

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

using engine::Console;
using engine::GameObject;

namespace {

// An object by its path, else the first one with that name: active ones before hidden ones.
GameObject* FindByName(const GameObject& object, const std::string& name, bool active) {
    // Goes depth first: a child, then everything below it, then the next sibling. A match deep
    // under the first child is therefore found before a match on the second child itself.
    for (GameObject* child : object.Children()) {
        if (child->Name() == name && child->ActiveInHierarchy() == active) return child;
        if (GameObject* found = FindByName(*child, name, active)) return found;
    }
    return nullptr;
}

// The whole scene is searched for an active match before any hidden one is accepted. If a hidden
// "Play" sits under the first root and an active one under the second, the active one is returned.
// A hidden result is still useful, since the caller can then say why it cannot be pressed.
GameObject* FindControl(const engine::Scene& scene, const std::string& nameOrPath) {
    if (GameObject* byPath = scene.Find(nameOrPath)) return byPath;
    for (bool active : {true, false}) {
        for (GameObject* root : scene.Roots()) {
            if (root->Name() == nameOrPath && root->ActiveInHierarchy() == active) return root;
            if (GameObject* found = FindByName(*root, nameOrPath, active)) return found;
        }
    }
    return nullptr;
}

// A control that takes raw pointers (the match's touch-down buttons) is tapped at its centre
// through the input, as a finger would: pressed next frame, lifted the frame after.
bool TapControl(const GameObject& object, std::string& out) {
    // The components are tested by dynamic_cast, so a class derived from PointerHandler counts as
    // well. The pointer the lambda returns is read as true when it is not null.
    const bool handles = std::any_of(
        object.Components().begin(), object.Components().end(),
        [](const auto& c) { return dynamic_cast<const engine::PointerHandler*>(c.get()); });
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!handles || !rect) return out = object.Path() + " has no button or toggle", false;
    // A tap goes to a place on the screen and not to the object, so a hidden one has to be refused
    // here.
    if (!object.ActiveInHierarchy()) return out = object.Path() + " is not shown", false;
    constexpr int kPressPointerId = 101;
    const engine::Vec2 centre = rect->ScreenRect().Center();
    // Down must come before up, and both carry the same pointer id and position so that they form
    // one tap. Returning true means that the tap was sent, not that the control reacted.
    engine::Input::PointerDown(kPressPointerId, centre);
    engine::Input::PointerUp(kPressPointerId, centre);
    return true;
}

bool Press(const engine::Scene& scene, const std::string& target, std::string& out) {
    GameObject* object = FindControl(scene, target);
    if (!object) {
        out = "no object named " + target;
        return false;
    }
    auto* button = object->GetComponent<engine::Button>();
    auto* toggle = object->GetComponent<engine::Toggle>();
    if (!button && !toggle) return TapControl(*object, out);
    // If an object has both components, the button is the one pressed. Press returning false is
    // reported as not interactable.
    if (!(button ? button->Press() : toggle->Press())) {
        out = object->Path() + " is not interactable";
        return false;
    }
    return true;
}

// Writes to `out` only when the system is missing, so callers can go on filling it after a
// success.
engine::UiSystem* UiOf(const engine::Scene& scene, std::string& out) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    if (!ui) out = "this scene has no UI";
    return ui;
}

std::string DescribePanel() {
    std::string out = "debug panel shown";
    for (const auto& category : engine::DebugPanel::Categories()) {
        out += "\n[" + category.name + "]";
        for (const auto& entry : category.entries) {
            out += "\n  " + entry.name;
            // Readouts and numbers show a value; other kinds are listed by name alone. A whole
            // number of 5 prints as 5, while a fractional 5.5 prints as 5.500000, the fixed six
            // decimals of std::to_string.
            if (entry.kind == engine::DebugPanel::Kind::Readout) out += ": " + entry.text();
            if (entry.kind == engine::DebugPanel::Kind::Number)
                out += ": " + (entry.whole ? std::to_string(static_cast<int>(entry.get()))
                                           : std::to_string(entry.get()));
        }
    }
    return out;
}

bool SetPanelNumber(const std::string& name, const std::string& text, std::string& out) {
    for (const auto& category : engine::DebugPanel::Categories())
        for (const auto& entry : category.entries) {
            // The kind is checked along with the name, so a button or readout that shares the name
            // is passed over. The first number field that matches is the one used.
            if (entry.kind != engine::DebugPanel::Kind::Number || entry.name != name) continue;
            float value = 0.f;
            // The field's own limits apply. With limits 0 and 10, the text 12 is refused and the
            // field keeps its value.
            if (!ParseNumber(text, value, entry.min, entry.max)) {
                out = name + " takes a number from " + std::to_string(entry.min) + " to " +
                      std::to_string(entry.max) + ", not " + text;
                return false;
            }
            entry.set(value);
            return true;
        }
    out = "the debug panel has no number field " + name;
    return false;
}

}  // namespace

void RegisterUiCommands(Console& console, engine::Scene& scene) {
    console.Register(
        {"press", "<object name or path>", "click a button or toggle", 1, -1,
         [&scene](const Console::Args& a, std::string& out) { return Press(scene, a[0], out); }});
    console.Register({"ui.texts", "", "print the texts on screen, canvas by canvas", 0, 0,
                      [&scene](const Console::Args&, std::string& out) {
                          const engine::UiSystem* ui = UiOf(scene, out);
                          if (!ui) return false;
                          for (const auto& canvas : ui->VisibleTexts())
                              for (const auto& text : canvas.texts)
                                  out += canvas.canvas + ": " + text + "\n";
                          // Drops the newline after the last text. The test is needed because
                          // pop_back on an empty string is undefined, and a screen without texts
                          // leaves it empty.
                          if (!out.empty()) out.pop_back();
                          return true;
                      }});
    console.Register({"debug", "", "show or hide the debug panel", 0, 0,
                      [](const Console::Args&, std::string& out) {
                          // Flips the panel first, so the check below sees the new state and
                          // prints the entries only when it has just been shown.
                          engine::DebugPanel::SetVisible(!engine::DebugPanel::Visible());
                          out = engine::DebugPanel::Visible() ? DescribePanel()
                                                              : "debug panel hidden";
                          return true;
                      }});
    console.Register({"debug.press", "<entry>", "press a button of the debug panel", 1, 1,
                      [](const Console::Args& a, std::string& out) {
                          if (engine::DebugPanel::Press(a[0])) return true;
                          out = "the debug panel has no button " + a[0];
                          return false;
                      }});
    console.Register(
        {"debug.set", "<entry> <number>", "set a number field of the debug panel", 2, 2,
         [](const Console::Args& a, std::string& out) { return SetPanelNumber(a[0], a[1], out); }});
    console.AddDumpSection("ui", [&scene] {
        nlohmann::json canvases = nlohmann::json::array();
        if (const auto* ui = scene.GetSystem<engine::UiSystem>())
            for (const auto& canvas : ui->VisibleTexts())
                canvases.push_back({{"canvas", canvas.canvas}, {"texts", canvas.texts}});
        return canvases;
    });
    // Done once, at registration, and skipped in a scene without a UiSystem. The commands and the
    // dump section look the system up again on each call.
    if (auto* ui = scene.GetSystem<engine::UiSystem>()) ui->AttachConsole(console);
}
