#include "game/match/MapLoader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/data/ConfigurationLoader.h"
#include "game/match/AgentTypes.h"
#include "game/match/BottomPlayersKiller.h"
#include "game/match/FlickerLight.h"
#include "game/match/Layers.h"
#include "game/match/Level.h"
#include "game/match/LootManager.h"
#include "game/match/MapLook.h"
#include "game/match/MapNavigation.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;
using Json = nlohmann::json;

namespace {

using Materials = std::map<std::string, std::shared_ptr<const engine::Material>>;

// Bounds well past the largest shipped map, so a damaged or hostile file cannot make the
// physics and navigation builds take minutes and gigabytes. A box's size may be negative
// (a mirrored box is the same box).
constexpr std::size_t kMostBoxes = 2000;
constexpr std::size_t kMostVolumes = 256;  // of each kind: areas, fall-out, no-loot, lights
constexpr float kFarthest = 1000.f;        // metres from the map's origin, and a box's size

// A map file's values as the loader reads them. A member that is absent takes its default
// without a word (a file leaves out what it does not use); one that is present but of the
// wrong type or out of its range takes its default too, and is reported once per field.
class MapFile {
public:
    MapFile(const std::string& source, const Json& root) : source_(source), root_(root) {}

    const Json& Root() const { return root_; }
    const std::string& Source() const { return source_; }

    const Json& Member(const Json& object, const char* key) const {
        static const Json none;
        if (!object.is_object()) return none;
        const auto it = object.find(key);
        return it != object.end() ? *it : none;
    }

    const Json& Object(const Json& object, const char* key) const {
        static const Json none;
        const Json& member = Member(object, key);
        if (member.is_object()) return member;
        if (!member.is_null()) Wrong(key, "an object", member);
        return none;
    }

    // The list's entries, at most `most` of them (the rest are dropped and reported).
    std::vector<const Json*> List(const Json& object, const char* key, std::size_t most) const {
        const Json& member = Member(object, key);
        std::vector<const Json*> entries;
        if (!member.is_array()) {
            if (!member.is_null()) Wrong(key, "a list", member);
            return entries;
        }
        for (const Json& entry : member) {
            if (entries.size() == most) {
                Report(key, "holds " + std::to_string(member.size()) + " entries; only the first " +
                                std::to_string(most) + " are used");
                break;
            }
            if (entry.is_object())
                entries.push_back(&entry);
            else
                Wrong(key, "a list of objects", member);
        }
        return entries;
    }

    // A number within [low, high].
    float Number(const Json& object, const char* key, float fallback, float low = -kFarthest,
                 float high = kFarthest) const {
        const Json& member = Member(object, key);
        if (member.is_null()) return fallback;
        float value = 0.f;
        if (!ToFloat(member, value)) return Wrong(key, "a number", member), fallback;
        if (value < low || value > high) {
            Report(key, member.dump() + " is outside " + Range(low, high) + "; using " +
                            Json(fallback).dump());
            return fallback;
        }
        return value;
    }

    // A whole number within [low, high]; beyond the range it is clamped.
    int Integer(const Json& object, const char* key, int fallback, int low, int high) const {
        const Json& member = Member(object, key);
        if (member.is_null()) return fallback;
        const double value = member.is_number() ? member.get<double>() : 0.5;
        if (!member.is_number() || std::floor(value) != value)
            return Wrong(key, "a whole number", member), fallback;
        if (value >= low && value <= high) return static_cast<int>(value);
        const int clamped = value < low ? low : high;
        Report(key, member.dump() + " is outside [" + std::to_string(low) + ", " +
                        std::to_string(high) + "]; using " + std::to_string(clamped));
        return clamped;
    }

    bool Flag(const Json& object, const char* key, bool fallback) const {
        const Json& member = Member(object, key);
        if (member.is_boolean()) return member.get<bool>();
        if (!member.is_null()) Wrong(key, "true or false", member);
        return fallback;
    }

    std::string Text(const Json& object, const char* key, const char* fallback) const {
        const Json& member = Member(object, key);
        if (member.is_string()) return member.get<std::string>();
        if (!member.is_null()) Wrong(key, "a text", member);
        return fallback;
    }

    // [x, y, z], each within [low, high].
    Vec3 Vector(const Json& object, const char* key, Vec3 fallback = Vec3(0.f),
                float low = -kFarthest, float high = kFarthest) const {
        return VectorOf(Member(object, key), key, fallback, low, high);
    }
    Vec3 VectorOf(const Json& j, const char* key, Vec3 fallback = Vec3(0.f), float low = -kFarthest,
                  float high = kFarthest) const {
        if (j.is_null()) return fallback;
        Vec3 v;
        if (!j.is_array() || j.size() < 3 || !ToFloat(j[0], v.x) || !ToFloat(j[1], v.y) ||
            !ToFloat(j[2], v.z))
            return Wrong(key, "[x, y, z]", j), fallback;
        for (int i = 0; i < 3; ++i)
            if (v[i] < low || v[i] > high) {
                Report(key, j.dump() + " is outside " + Range(low, high) + "; using the default");
                return fallback;
            }
        return v;
    }

    // [r, g, b] or [r, g, b, a].
    Vec4 Colour(const Json& j, const char* key, Vec4 fallback = Vec4(1.f)) const {
        if (j.is_null()) return fallback;
        if (!j.is_array()) return Wrong(key, "a colour", j), fallback;
        const Vec3 rgb = VectorOf(j, key, Vec3(fallback));
        float alpha = 1.f;
        if (j.is_array() && j.size() > 3 && !ToFloat(j[3], alpha)) Wrong(key, "a colour", j);
        return {rgb, alpha};
    }

private:
    // Only finite values a float holds: a wider double would be undefined in the conversion.
    static bool ToFloat(const Json& j, float& out) {
        if (!j.is_number()) return false;
        const double value = j.get<double>();
        if (!std::isfinite(value) || std::fabs(value) > 1e30) return false;
        out = static_cast<float>(value);
        return true;
    }
    static std::string Range(float low, float high) {
        return "[" + Json(low).dump() + ", " + Json(high).dump() + "]";
    }
    void Wrong(const char* key, const char* expected, const Json& found) const {
        Report(key, std::string("expected ") + expected + ", found " + found.type_name() +
                        "; using the default");
    }
    void Report(const char* key, const std::string& what) const {
        if (reported_.insert(key).second)
            engine::Log::Warning("map file ", source_, ": ", key, ": ", what);
    }

    std::string source_;
    const Json& root_;
    mutable std::set<std::string> reported_;
};

GameObject* Child(GameObject& parent, const std::string& name, Vec3 position) {
    GameObject* child = parent.GetScene().CreateObject(name, &parent);
    child->GetTransform().SetLocalPosition(position);
    return child;
}

// A surface picture, tiled: read straight from the content folder, as its tiling is its own.
std::shared_ptr<const engine::Texture> SurfaceTexture(const std::string& reference) {
    if (reference.empty() || reference.find("..") != std::string::npos) return nullptr;
    auto texture =
        engine::Texture::FromFile(engine::Resources::ContentRoot() + "/" + reference + ".png");
    if (texture) texture->SetRepeat(true);
    return texture;
}

// A material is a colour, or {"colour", "texture", "tile"}; a texture that cannot be read
// leaves the plain colour.
Materials ReadMaterials(const MapFile& file) {
    Materials materials;
    for (const auto& [name, entry] : file.Object(file.Root(), "materials").items()) {
        auto material = std::make_shared<engine::Material>();
        material->colour =
            file.Colour(entry.is_object() ? file.Member(entry, "colour") : entry, "materials");
        if (entry.is_object()) material->texture = SurfaceTexture(file.Text(entry, "texture", ""));
        materials[name] = std::move(material);
    }
    return materials;
}

// The geometry baked at build time, one mesh per material; empty when the map names none or
// its file cannot be read (logged), and the boxes are drawn one by one instead.
std::vector<engine::NamedMesh> ReadBakedMeshes(const MapFile& file) {
    const std::string reference = file.Text(file.Root(), "mesh", "");
    if (reference.empty() || reference.find("..") != std::string::npos) return {};
    auto meshes = engine::MeshFile::Read(engine::Resources::ContentRoot() + "/" + reference);
    return meshes ? std::move(*meshes) : std::vector<engine::NamedMesh>{};
}

// One mesh with a sub-mesh per material: the view still draws a call per material, but the
// sun's depth map draws the whole map in one.
void AddBakedGeometry(GameObject& root, std::vector<engine::NamedMesh> meshes,
                      const Materials& materials) {
    GameObject* geometry = Child(root, "BakedGeometry", Vec3(0.f));
    const auto fallback = std::make_shared<engine::Material>();
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<engine::SubMesh> subMeshes;
    engine::MeshRenderer::MaterialList slots;
    for (const engine::NamedMesh& baked : meshes) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), baked.vertices.begin(), baked.vertices.end());
        subMeshes.push_back(
            {static_cast<int>(indices.size()), static_cast<int>(baked.indices.size())});
        for (const std::uint32_t index : baked.indices) indices.push_back(base + index);
        const auto it = materials.find(baked.name);
        slots.push_back(it != materials.end() ? it->second : fallback);
    }
    geometry->AddComponent<engine::MeshRenderer>(
        std::make_shared<const engine::Mesh>(std::move(vertices), std::move(indices),
                                             std::move(subMeshes)),
        std::move(slots));
}

// Colliders and navigation for every box; a renderer per box too unless the map's geometry
// was baked (`materials` null).
void AddBoxes(GameObject& root, const MapFile& file, const Materials* materials, bool solid,
              engine::NavMeshBuildInput* navigation) {
    GameObject* geometry = Child(root, "Geometry", Vec3(0.f));
    const auto box = engine::Mesh::Box();
    const auto fallback = std::make_shared<engine::Material>();
    for (const Json* b : file.List(file.Root(), "boxes", kMostBoxes)) {
        const Vec3 centre = file.Vector(*b, "p");
        const Vec3 size = file.Vector(*b, "s", Vec3(1.f));
        const Quat rotation = engine::EulerDegrees(file.Vector(*b, "r", Vec3(0.f), -1e5f, 1e5f));
        const std::string material = file.Text(*b, "m", "");
        GameObject* block = Child(*geometry, material.empty() ? "Box" : material, centre);
        block->GetTransform().SetLocalRotation(rotation);
        block->GetTransform().SetLocalScale(size);
        if (materials) {
            const auto it = materials->find(material);
            block->AddComponent<engine::MeshRenderer>(
                box, it != materials->end() ? it->second : fallback);
        }
        if (solid) block->AddComponent<engine::BoxCollider>();
        if (navigation) navigation->AddBox(centre, size, rotation);
    }
}

// The sky, the light and the fog. The sky fades down into the fog's colour at the horizon;
// without a ground light the ground gives back a dim share of the sky's. A level's look
// outranks a lobby preview's, which leaves the fog out: the model is metres away.
void AddLook(GameObject& root, const MapFile& file, bool ofLevel) {
    const Json& map = file.Root();
    auto* look = root.AddComponent<MapLook>();
    look->Priority = ofLevel ? 1 : 0;
    engine::RenderSettings& settings = look->Settings;
    settings.skyColour =
        Vec3(file.Colour(file.Member(map, "sky"), "sky", Vec4(settings.skyColour, 1.f)));
    settings.ambientColour = Vec3(
        file.Colour(file.Member(map, "ambient"), "ambient", Vec4(settings.ambientColour, 1.f)));
    settings.groundAmbientColour =
        Vec3(file.Colour(file.Member(map, "groundAmbient"), "groundAmbient",
                         Vec4(settings.ambientColour * 0.5f, 1.f)));
    if (const Json& fog = file.Object(map, "fog"); fog.is_object()) {
        settings.fogColour = Vec3(file.Colour(file.Member(fog, "colour"), "colour"));
        settings.horizonColour = settings.fogColour;
        settings.fogStart = file.Number(fog, "start", 30.f, 0.f, 1e5f);
        settings.fogEnd = file.Number(fog, "end", 200.f, 0.f, 1e5f);
        if (ofLevel) settings.fogMode = engine::FogMode::Linear;
    }
    GameObject* sun = Child(root, "Sun", Vec3(0.f));
    sun->GetTransform().SetLocalEulerAngles(file.Vector(map, "sun", {50.f, 30.f, 0.f}));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColour(
        Vec3(file.Colour(file.Member(map, "sunColour"), "sunColour", Vec4(light->Colour(), 1.f))));
    light->SetCastsShadows(file.Flag(map, "sunShadows", true));
}

void AddZone(GameObject& root, const MapFile& file, const char* name, const char* key) {
    const Json& zone = file.Object(file.Root(), key);
    GameObject* object = Child(root, name, file.Vector(zone, "p"));
    object->AddComponent<BoxZone>(file.Vector(zone, "s", Vec3(1.f), 0.f, kFarthest));
}

// A point is [x, y, z] or {"p": [x, y, z], "yaw": degrees}.
void AddPoint(GameObject& root, const MapFile& file, const char* name, const Json& point,
              const char* key) {
    GameObject* object =
        Child(root, name, point.is_object() ? file.Vector(point, "p") : file.VectorOf(point, key));
    if (point.is_object())
        object->GetTransform().SetLocalEulerAngles(
            {0.f, file.Number(point, "yaw", 0.f, -1e5f, 1e5f), 0.f});
}

void AddTriggers(GameObject& root, const MapFile& file, engine::NavMeshBuildInput& navigation) {
    const Json& map = file.Root();
    for (const Json* area : file.List(map, "areas", kMostVolumes))
        navigation.volumes.push_back(
            {file.Vector(*area, "p"), file.Vector(*area, "s", Vec3(1.f), 0.f, kFarthest),
             Quat(1.f, 0.f, 0.f, 0.f), file.Text(*area, "area", "Walkable")});
    for (const Json* volume : file.List(map, "fallOut", kMostVolumes)) {
        GameObject* killer = Child(root, "BottomPlayersKiller", file.Vector(*volume, "p"));
        auto* collider = killer->AddComponent<engine::BoxCollider>();
        collider->SetSize(file.Vector(*volume, "s", Vec3(1.f), 0.f, kFarthest));
        collider->SetTrigger(true);
        killer->AddComponent<BottomPlayersKiller>();
    }
    for (const Json* volume : file.List(map, "noLoot", kMostVolumes)) {
        GameObject* blocker = Child(root, "NoLoot", file.Vector(*volume, "p"));
        blocker->SetLayer(Layers::kNoLoot);
        auto* collider = blocker->AddComponent<engine::BoxCollider>();
        collider->SetSize(file.Vector(*volume, "s", Vec3(1.f), 0.f, kFarthest));
        collider->SetTrigger(true);
    }
}

void AddLights(GameObject& root, const MapFile& file) {
    const auto unlit = std::make_shared<engine::Material>(
        engine::Material{Vec4(1.f, 0.97f, 0.8f, 1.f), nullptr, false});
    for (const Json* light : file.List(file.Root(), "lights", kMostVolumes)) {
        GameObject* panel = Child(root, "CeilingLight", file.Vector(*light, "p"));
        panel->GetTransform().SetLocalScale({1.6f, 0.05f, 1.6f});
        panel->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), unlit);
        FlickerLight::AddHum(*panel);
        if (file.Flag(*light, "flicker", true)) panel->AddComponent<FlickerLight>();
    }
}

// Looks from `p` towards `lookAt`; straight ahead when the two coincide.
Quat LookFrom(const MapFile& file, const Json& view) {
    const Vec3 direction = file.Vector(view, "lookAt") - file.Vector(view, "p");
    return glm::dot(direction, direction) > 1e-8f ? engine::LookRotation(direction)
                                                  : Quat(1.f, 0.f, 0.f, 0.f);
}

void AddSpectatingCamera(GameObject& root, const MapFile& file, const Json& camera) {
    GameObject* object = Child(root, Level::kSpectatingCamera, file.Vector(camera, "p"));
    object->GetTransform().SetRotation(LookFrom(file, camera));
    object->AddComponent<engine::Camera>()->SetDepth(5.f);
    object->SetActive(false);
}

std::optional<Json> Parse(const std::string& text, const std::string& source) {
    Json map = Json::parse(text, nullptr, false);
    if (map.is_discarded() || !map.is_object()) {
        engine::Log::Error("map file ", source, ": not a JSON object");
        return std::nullopt;
    }
    return map;
}

}  // namespace

bool MapLoader::BuildMap(GameObject& root, const std::string& text, const std::string& source) {
    const auto parsed = Parse(text, source);
    if (!parsed) return false;
    const MapFile file(source, *parsed);
    const Json& map = *parsed;
    for (const char* required :
         {"boxes", "level", "humansZone", "nextbotsZone", "playerSpawn", "playersSpawnCenter"})
        if (!file.Member(map, required).is_array() && !file.Member(map, required).is_object()) {
            engine::Log::Error("map file ", source, ": ", required, " missing");
            return false;
        }
    auto* level = root.AddComponent<Level>();
    const Json& fields = file.Object(file.Root(), "level");
    const std::string gameType = file.Text(fields, "_gameType", "Normal");
    const auto type = EnumFromName<Level::GameType>(gameType);
    if (!type)
        engine::Log::Error("map file ", file.Source(), ": no game type ", gameType,
                           "; played as Normal");
    level->_gameType = type.value_or(Level::GameType::Normal);
    // A match has room for this many nextbots: the roster of kinds and of names is that long.
    level->_nextbotsSpawnCount =
        file.Integer(fields, "_nextbotsSpawnCount", 4, 1, ConfigurationLoader::kMostNextbotsPerMap);
    level->_experimentalHumanMoves = file.Flag(fields, "_experimentalHumanMoves", false);
    level->_spawnerRadius = file.Number(fields, "_spawnerRadius", 40.f, 0.f, kFarthest);
    level->_nextbotsAgentType = file.Integer(fields, "_nextbotsAgentType", 0, 0,
                                             static_cast<int>(GameAgentTypes().size()) - 1);
    auto* navigation = root.AddComponent<MapNavigation>();
    navigation->Input.source = "map file " + source;
    AddLook(root, file, true);
    const Materials materials = ReadMaterials(file);
    std::vector<engine::NamedMesh> baked = ReadBakedMeshes(file);
    AddBoxes(root, file, baked.empty() ? &materials : nullptr, true, &navigation->Input);
    if (!baked.empty()) AddBakedGeometry(root, std::move(baked), materials);
    AddTriggers(root, file, navigation->Input);
    AddLights(root, file);
    AddZone(root, file, Level::kHumansZone, "humansZone");
    AddZone(root, file, Level::kNextbotsZone, "nextbotsZone");
    const Json& playerSpawn = file.Member(map, "playerSpawn");
    const Json& spawnCenter = file.Member(map, "playersSpawnCenter");
    AddPoint(root, file, Level::kPlayersSpawnCenter, spawnCenter, "playersSpawnCenter");
    AddPoint(root, file, Level::kPlayerSpawn, playerSpawn, "playerSpawn");
    const Json& nextbotSpawn = file.Member(map, "nextbotSpawn");
    AddPoint(root, file, Level::kNextbotSpawn, nextbotSpawn.is_null() ? playerSpawn : nextbotSpawn,
             "nextbotSpawn");
    const Json& lootManager = file.Member(map, "lootManager");
    AddPoint(root, file, "LootManager", lootManager.is_null() ? spawnCenter : lootManager,
             "lootManager");
    // Loot lies on the "Loot" area only: a map without one has none.
    const auto& volumes = navigation->Input.volumes;
    if (std::any_of(volumes.begin(), volumes.end(), [](const auto& v) { return v.area == "Loot"; }))
        root.Find("LootManager")->AddComponent<LootManager>();
    if (const Json& camera = file.Object(map, "spectatingCamera"); camera.is_object())
        AddSpectatingCamera(root, file, camera);
    if (const Json& view = file.Object(map, "viewpoint"); view.is_object()) {
        AddPoint(root, file, kViewpoint, file.Member(view, "p"), "p");
        root.Find(kViewpoint)->GetTransform().SetRotation(LookFrom(file, view));
    }
    return true;
}

bool MapLoader::BuildLobby(GameObject& root, const std::string& text, const std::string& source) {
    const auto parsed = Parse(text, source);
    if (!parsed) return false;
    const MapFile file(source, *parsed);
    // Just above the table top, so the map's ground does not fight it for the same depth.
    GameObject* model = Child(root, "Diorama", Vec3(0.f, 0.02f, 0.f));
    model->GetTransform().SetLocalScale(Vec3(file.Number(*parsed, "scale", 0.04f, 1e-4f, 10.f)));
    // Under the map's own sky and sun.
    AddLook(root, file, false);
    const Materials materials = ReadMaterials(file);
    std::vector<engine::NamedMesh> baked = ReadBakedMeshes(file);
    if (baked.empty())
        AddBoxes(*model, file, &materials, false, nullptr);
    else
        AddBakedGeometry(*model, std::move(baked), materials);
    return true;
}

void MapLoader::Register() {
    // A template's root is named after the last part of its path.
    engine::Resources::RegisterLoader("Maps/", [](GameObject& root, const std::string& text) {
        return BuildMap(root, text, "Maps/" + root.Name() + ".json");
    });
    engine::Resources::RegisterLoader("Lobby/", [](GameObject& root, const std::string& text) {
        return BuildLobby(root, text, "Lobby/" + root.Name() + ".json");
    });
}
