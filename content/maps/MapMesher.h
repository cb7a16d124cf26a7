#pragma once
// Turns a map's boxes into one mesh per material for the renderer: texture coordinates in
// metres over the material's tile, and ambient occlusion baked into the vertex colours from
// rays cast against every other box, with faces cut into cells as fine as the light needs
// (a metre and a quarter along creases, up to eight metres over open ground). Faces
// buried in another box are left out. Faces of different boxes that lie in one plane facing
// one way and overlap would flicker as the depth test picks either: between boxes of one
// material the baked mesh lifts one off the other; between materials it is a fault of the
// map, which CoplanarOverlaps reports.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/MeshFile.h"

struct MapBox {
    engine::Vec3 centre{0.f};
    engine::Vec3 size{1.f};
    engine::Quat rotation{1.f, 0.f, 0.f, 0.f};
    std::string material;
};

class MapMesher {
public:
    // The boxes of a map file's "boxes" list.
    static std::vector<MapBox> ReadBoxes(const nlohmann::ordered_json& map);
    // `tiles`: metres covered by one repeat of each material's texture (2 when absent).
    static std::vector<engine::NamedMesh> Bake(const std::vector<MapBox>& boxes,
                                               const std::map<std::string, float>& tiles);
    // One line per pair of boxes of different materials whose faces fight, naming both.
    static std::vector<std::string> CoplanarOverlaps(const std::vector<MapBox>& boxes);
};
