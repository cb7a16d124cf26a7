/*
 * Keeps exclusivity by switching off the others whenever a member reports that it turned on;
 * Toggle, not the group, applies the switch-off rule on a click.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Entries whose toggle is gone are swept out on the same pass.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (const Ref<Toggle>& t : toggles_) {
        Toggle* other = t.Get();
        // Skipping those already off spares needless calls. Turning one off never comes back here,
        // since Toggle::Apply notifies the group only when switching on.
        if (!other || other == &toggle || !other->IsOn()) continue;
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->IsOn()) on.push_back(t.Get());
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (const Ref<Toggle>& t : toggles_) {
        if (!t) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

}  // namespace engine
