/*
 * Maps area names to one-bit masks: a name's index in names_ is its bit, so an entry must keep its
 * place once its mask is handed out.
 */
#include "engine/nav/NavAreas.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

NavAreas::NavAreas() : names_{"Walkable", "Not Walkable", "Jump", "Loot"} {}

NavAreaMask NavAreas::GetAreaFromName(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? 0u : 1u << (it - names_.begin());
}

NavAreaMask NavAreas::Register(std::string_view name) {
    if (NavAreaMask mask = GetAreaFromName(name)) return mask;
    if (name.empty()) {
        Log::Error("navigation: an area without a name");
        return 0u;
    }
    if (Count() == kMaxAreas) {
        Log::Error("navigation: no area bit left for \"", name, "\" (", kMaxAreas, " in use)");
        return 0u;
    }
    names_.emplace_back(name);
    // The new name is now last: a fifth one makes Count() 5 and gets 1u << 4, which is 16.
    return 1u << (Count() - 1);
}

std::string NavAreas::NameOf(int index) const {
    return index >= 0 && index < Count() ? names_[index] : std::string();
}

}  // namespace engine
