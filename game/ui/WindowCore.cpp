/*
 * Finds a window's parts by object name and records, with a logged error, when one cannot be used.
 */
#include "game/ui/WindowCore.h"

#include "engine/core/Log.h"

namespace {

// Depth first: a match deep under an earlier child wins over a later direct child.
engine::GameObject* FindBelow(const engine::GameObject& object, std::string_view name) {
    for (engine::GameObject* child : object.Children()) {
        if (child->Name() == name) return child;
        if (engine::GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::GameObject* WindowCore::PartObject(std::string_view name) {
    engine::GameObject* object = FindBelow(GetGameObject(), name);
    if (!object) Incomplete(name, "is missing");
    return object;
}

void WindowCore::Incomplete(std::string_view name, std::string_view reason) {
    engine::Log::Error("window ", GetGameObject().Name(), ": its part ", name, " ", reason);
    // Nothing sets this back, so one bad part marks the window for good.
    complete_ = false;
}
