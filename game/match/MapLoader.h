#pragma once
// Builds maps ("Maps/Map_{0}") and lobby previews ("Lobby/Lobby_{0}") from their data files:
// static boxes with renderers and colliders, the look of the sky, the level's fields, zones,
// spawn points, navigation volumes, fall-out triggers and no-loot volumes.
#include <string>

namespace engine {
class GameObject;
}

class MapLoader {
public:
    // Registers the loaders for the "Maps/" and "Lobby/" folders with the resources.
    static void Register();
    // Fills `root` from a map file; false (logged) when the file cannot be used. Fields of the
    // wrong type or out of range are logged with `source` (the file) and take their defaults;
    // geometry beyond the loader's bounds is dropped, and logged.
    static bool BuildMap(engine::GameObject& root, const std::string& text,
                         const std::string& source);
    static bool BuildLobby(engine::GameObject& root, const std::string& text,
                           const std::string& source);
    // The marker where a tester's free camera starts.
    static constexpr const char* kViewpoint = "Viewpoint";
};
