#include "game/match/MapLoader.h"

#include <map>
#include <memory>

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
#include "game/match/BottomPlayersKiller.h"
#include "game/match/FlickerLight.h"
#include "game/match/Layers.h"
#include "game/match/Level.h"
#include "game/match/MapLook.h"
#include "game/match/MapNavigation.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;
using Json = nlohmann::json;

namespace {

using Materials = std::map<std::string, std::shared_ptr<const engine::Material>>;

// A member of an object, or null when it is absent: a file may leave out what it does not use.
const Json& Member(const Json& object, const char* key) {
    static const Json none;
    const auto it = object.find(key);
    return it != object.end() ? *it : none;
}

const Json& List(const Json& object, const char* key) {
    static const Json empty = Json::array();
    const Json& member = Member(object, key);
    return member.is_array() ? member : empty;
}

float Number(const Json& object, const char* key, float fallback) {
    const Json& member = Member(object, key);
    return member.is_number() ? member.get<float>() : fallback;
}

std::string Text(const Json& object, const char* key, const char* fallback) {
    const Json& member = Member(object, key);
    return member.is_string() ? member.get<std::string>() : fallback;
}

Vec3 ReadVec3(const Json& j, Vec3 fallback = Vec3(0.f)) {
    if (!j.is_array() || j.size() < 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number())
        return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Vec4 ReadColour(const Json& j, Vec4 fallback = Vec4(1.f)) {
    const Vec3 rgb = ReadVec3(j, Vec3(fallback));
    if (rgb == Vec3(fallback) && !j.is_array()) return fallback;
    return {rgb, j.size() > 3 && j[3].is_number() ? j[3].get<float>() : 1.f};
}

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
Materials ReadMaterials(const Json& map) {
    Materials materials;
    const Json& list = Member(map, "materials");
    if (!list.is_object()) return materials;
    for (const auto& [name, entry] : list.items()) {
        auto material = std::make_shared<engine::Material>();
        material->colour = ReadColour(entry.is_object() ? Member(entry, "colour") : entry);
        if (entry.is_object()) material->texture = SurfaceTexture(Text(entry, "texture", ""));
        materials[name] = std::move(material);
    }
    return materials;
}

// The geometry baked at build time, one mesh per material; empty when the map names none or
// its file cannot be read (logged), and the boxes are drawn one by one instead.
std::vector<engine::NamedMesh> ReadBakedMeshes(const Json& map) {
    const std::string reference = Text(map, "mesh", "");
    if (reference.empty() || reference.find("..") != std::string::npos) return {};
    auto meshes = engine::MeshFile::Read(engine::Resources::ContentRoot() + "/" + reference);
    return meshes ? std::move(*meshes) : std::vector<engine::NamedMesh>{};
}

void AddBakedGeometry(GameObject& root, std::vector<engine::NamedMesh> meshes,
                      const Materials& materials) {
    GameObject* geometry = Child(root, "BakedGeometry", Vec3(0.f));
    const auto fallback = std::make_shared<engine::Material>();
    for (engine::NamedMesh& baked : meshes) {
        const auto it = materials.find(baked.name);
        GameObject* part = Child(*geometry, baked.name, Vec3(0.f));
        part->AddComponent<engine::MeshRenderer>(
            std::make_shared<const engine::Mesh>(std::move(baked.vertices),
                                                 std::move(baked.indices)),
            it != materials.end() ? it->second : fallback);
    }
}

// Colliders and navigation for every box; a renderer per box too unless the map's geometry
// was baked (`materials` null).
void AddBoxes(GameObject& root, const Json& map, const Materials* materials, bool solid,
              engine::NavMeshBuildInput* navigation) {
    GameObject* geometry = Child(root, "Geometry", Vec3(0.f));
    const auto box = engine::Mesh::Box();
    const auto fallback = std::make_shared<engine::Material>();
    for (const auto& b : List(map, "boxes")) {
        const Vec3 centre = ReadVec3(Member(b, "p")), size = ReadVec3(Member(b, "s"), Vec3(1.f));
        const Quat rotation = engine::EulerDegrees(ReadVec3(Member(b, "r")));
        const std::string material = Text(b, "m", "");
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
void AddLook(GameObject& root, const Json& map, bool ofLevel) {
    auto* look = root.AddComponent<MapLook>();
    look->Priority = ofLevel ? 1 : 0;
    engine::RenderSettings& settings = look->Settings;
    settings.skyColour = Vec3(ReadColour(Member(map, "sky"), Vec4(settings.skyColour, 1.f)));
    settings.ambientColour =
        Vec3(ReadColour(Member(map, "ambient"), Vec4(settings.ambientColour, 1.f)));
    settings.groundAmbientColour =
        Vec3(ReadColour(Member(map, "groundAmbient"), Vec4(settings.ambientColour * 0.5f, 1.f)));
    if (const Json& fog = Member(map, "fog"); fog.is_object()) {
        settings.fogColour = Vec3(ReadColour(Member(fog, "colour")));
        settings.horizonColour = settings.fogColour;
        settings.fogStart = Number(fog, "start", 30.f);
        settings.fogEnd = Number(fog, "end", 200.f);
        if (ofLevel) settings.fogMode = engine::FogMode::Linear;
    }
    GameObject* sun = Child(root, "Sun", Vec3(0.f));
    sun->GetTransform().SetLocalEulerAngles(ReadVec3(Member(map, "sun"), {50.f, 30.f, 0.f}));
    sun->AddComponent<engine::Light>();
}

void AddZone(GameObject& root, const char* name, const Json& zone) {
    GameObject* object = Child(root, name, ReadVec3(Member(zone, "p")));
    object->AddComponent<BoxZone>(ReadVec3(Member(zone, "s"), Vec3(1.f)));
}

void AddPoint(GameObject& root, const char* name, const Json& point) {
    GameObject* object =
        Child(root, name, ReadVec3(point.is_object() ? Member(point, "p") : point));
    if (point.is_object())
        object->GetTransform().SetLocalEulerAngles({0.f, Number(point, "yaw", 0.f), 0.f});
}

void AddTriggers(GameObject& root, const Json& map, engine::NavMeshBuildInput& navigation) {
    for (const auto& area : List(map, "areas"))
        navigation.volumes.push_back({ReadVec3(Member(area, "p")),
                                      ReadVec3(Member(area, "s"), Vec3(1.f)),
                                      Quat(1.f, 0.f, 0.f, 0.f), Text(area, "area", "Walkable")});
    for (const auto& volume : List(map, "fallOut")) {
        GameObject* killer = Child(root, "BottomPlayersKiller", ReadVec3(Member(volume, "p")));
        auto* collider = killer->AddComponent<engine::BoxCollider>();
        collider->SetSize(ReadVec3(Member(volume, "s"), Vec3(1.f)));
        collider->SetTrigger(true);
        killer->AddComponent<BottomPlayersKiller>();
    }
    for (const auto& volume : List(map, "noLoot")) {
        GameObject* blocker = Child(root, "NoLoot", ReadVec3(Member(volume, "p")));
        blocker->SetLayer(Layers::kNoLoot);
        auto* collider = blocker->AddComponent<engine::BoxCollider>();
        collider->SetSize(ReadVec3(Member(volume, "s"), Vec3(1.f)));
        collider->SetTrigger(true);
    }
}

void AddLights(GameObject& root, const Json& map) {
    const auto unlit = std::make_shared<engine::Material>(
        engine::Material{Vec4(1.f, 0.97f, 0.8f, 1.f), nullptr, false});
    for (const auto& light : List(map, "lights")) {
        GameObject* panel = Child(root, "CeilingLight", ReadVec3(Member(light, "p")));
        panel->GetTransform().SetLocalScale({1.6f, 0.05f, 1.6f});
        panel->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), unlit);
        panel->AddComponent<FlickerLight>();
    }
}

void AddSpectatingCamera(GameObject& root, const Json& camera) {
    const Vec3 position = ReadVec3(Member(camera, "p"));
    GameObject* object = Child(root, Level::kSpectatingCamera, position);
    object->GetTransform().SetRotation(
        engine::LookRotation(ReadVec3(Member(camera, "lookAt")) - position));
    object->AddComponent<engine::Camera>()->SetDepth(5.f);
    object->SetActive(false);
}

std::optional<Json> Parse(const std::string& text, const GameObject& root) {
    Json map = Json::parse(text, nullptr, false);
    if (map.is_discarded() || !map.is_object()) {
        engine::Log::Error("map ", root.Name(), ": not a JSON object");
        return std::nullopt;
    }
    return map;
}

}  // namespace

bool MapLoader::BuildMap(GameObject& root, const std::string& text) {
    const auto parsed = Parse(text, root);
    if (!parsed) return false;
    const Json& map = *parsed;
    for (const char* required :
         {"boxes", "level", "humansZone", "nextbotsZone", "playerSpawn", "playersSpawnCenter"})
        if (!Member(map, required).is_array() && !Member(map, required).is_object()) {
            engine::Log::Error("map ", root.Name(), ": ", required, " missing");
            return false;
        }
    auto* level = root.AddComponent<Level>();
    const Json& fields = Member(map, "level");
    const std::string gameType = Text(fields, "_gameType", "Normal");
    const auto type = EnumFromName<Level::GameType>(gameType);
    if (!type)
        engine::Log::Error("map ", root.Name(), ": no game type ", gameType, "; played as Normal");
    level->_gameType = type.value_or(Level::GameType::Normal);
    level->_nextbotsSpawnCount = static_cast<int>(Number(fields, "_nextbotsSpawnCount", 4.f));
    level->_experimentalHumanMoves = Member(fields, "_experimentalHumanMoves").is_boolean() &&
                                     Member(fields, "_experimentalHumanMoves").get<bool>();
    level->_spawnerRadius = Number(fields, "_spawnerRadius", 40.f);
    level->_nextbotsAgentType = static_cast<int>(Number(fields, "_nextbotsAgentType", 0.f));

    auto* navigation = root.AddComponent<MapNavigation>();
    AddLook(root, map, true);
    const Materials materials = ReadMaterials(map);
    std::vector<engine::NamedMesh> baked = ReadBakedMeshes(map);
    AddBoxes(root, map, baked.empty() ? &materials : nullptr, true, &navigation->Input);
    if (!baked.empty()) AddBakedGeometry(root, std::move(baked), materials);
    AddTriggers(root, map, navigation->Input);
    AddLights(root, map);
    AddZone(root, Level::kHumansZone, Member(map, "humansZone"));
    AddZone(root, Level::kNextbotsZone, Member(map, "nextbotsZone"));
    AddPoint(root, Level::kPlayersSpawnCenter, Member(map, "playersSpawnCenter"));
    AddPoint(root, Level::kPlayerSpawn, Member(map, "playerSpawn"));
    const Json& nextbotSpawn = Member(map, "nextbotSpawn");
    AddPoint(root, Level::kNextbotSpawn,
             nextbotSpawn.is_null() ? Member(map, "playerSpawn") : nextbotSpawn);
    const Json& lootManager = Member(map, "lootManager");
    AddPoint(root, "LootManager",
             lootManager.is_null() ? Member(map, "playersSpawnCenter") : lootManager);
    if (const Json& camera = Member(map, "spectatingCamera"); camera.is_object())
        AddSpectatingCamera(root, camera);
    if (const Json& view = Member(map, "viewpoint"); view.is_object()) {
        AddPoint(root, kViewpoint, Member(view, "p"));
        root.Find(kViewpoint)
            ->GetTransform()
            .SetRotation(engine::LookRotation(ReadVec3(Member(view, "lookAt")) -
                                              ReadVec3(Member(view, "p"))));
    }
    return true;
}

bool MapLoader::BuildLobby(GameObject& root, const std::string& text) {
    const auto parsed = Parse(text, root);
    if (!parsed) return false;
    // Just above the table top, so the map's ground does not fight it for the same depth.
    GameObject* model = Child(root, "Diorama", Vec3(0.f, 0.02f, 0.f));
    model->GetTransform().SetLocalScale(Vec3(Number(*parsed, "scale", 0.04f)));
    // Under the map's own sky and sun.
    AddLook(root, *parsed, false);
    const Materials materials = ReadMaterials(*parsed);
    std::vector<engine::NamedMesh> baked = ReadBakedMeshes(*parsed);
    if (baked.empty())
        AddBoxes(*model, *parsed, &materials, false, nullptr);
    else
        AddBakedGeometry(*model, std::move(baked), materials);
    return true;
}

void MapLoader::Register() {
    engine::Resources::RegisterLoader("Maps/", BuildMap);
    engine::Resources::RegisterLoader("Lobby/", BuildLobby);
}
