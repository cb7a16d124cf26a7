/*
 * Climbs from the object through its parents, stopping at the first enabled group that refuses
 * interaction; disabled groups are skipped.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const auto* group : o->GetComponents<CanvasGroup>())
            if (group->Enabled() && !group->interactable_) return false;
    return true;
}

}  // namespace engine
