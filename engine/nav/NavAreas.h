#pragma once
// Named navigation areas as polygon flag bits, so one polygon can belong to several areas.
// Built-ins come first ("Walkable" bit 0, "Not Walkable" 1, "Jump" 2, "Loot" 3); names a map
// brings get the next free bits, up to 16 areas in all.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using NavAreaMask = unsigned int;
inline constexpr NavAreaMask kAllAreas = 0xffffu;

class NavAreas {
public:
    static constexpr int kMaxAreas = 16;

    NavAreas();

    // The mask of the area with this name; 0 (matching no polygon) for a name never registered.
    NavAreaMask GetAreaFromName(std::string_view name) const;
    // The mask of the area, giving the name the next free bit when it is new; 0 (logged) for
    // an empty name or once all bits are taken.
    NavAreaMask Register(std::string_view name);
    // Name of the area on bit `index`, empty past the registered ones.
    std::string NameOf(int index) const;
    int Count() const { return static_cast<int>(names_.size()); }

private:
    std::vector<std::string> names_;
};

}  // namespace engine
