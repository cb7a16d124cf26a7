/*
 * Gathers one map as a JSON object that grows with each call and is read back whole through Map,
 * or cut down to a preview by Lobby. The constructor lays out the empty lists that later calls
 * append to; single settings such as the sky or a spawn point are plain keys, where a later call
 * replaces an earlier one. Floor, Roof, Block, Ramp and Stairs work out a centre, a size and any
 * angles, and hand them to Box, which appends to the map's box list.
 */
#include "content/maps/MapWriter.h"

#include <cmath>

using Json = nlohmann::ordered_json;

namespace {
Json Vec(V3 v) {
    return Json::array({v[0], v[1], v[2]});
}
Json Rgba(Colour c) {
    return Json::array({c[0], c[1], c[2], c[3]});
}
// A braced list of pairs that each begin with a string becomes a JSON object, so this gives an
// object with the keys p and s; Area then adds its own key to it.
Json Volume(V3 centre, V3 size) {
    return {{"p", Vec(centre)}, {"s", Vec(size)}};
}
// Degrees in one radian: atan2 answers in radians, while Box is given degrees.
constexpr float kDegrees = 57.2957795f;
}  // namespace

MapWriter::MapWriter(std::string name) : name_(std::move(name)) {
    map_["name"] = name_;
    // These lists must exist from the start: HasRoof, Tiles and Lobby read them through a const
    // object, where indexing a missing key is undefined behaviour in this JSON library.
    map_["materials"] = Json::object();
    map_["boxes"] = Json::array();
    map_["areas"] = Json::array();
    map_["fallOut"] = Json::array();
    map_["noLoot"] = Json::array();
    map_["lights"] = Json::array();
    map_["viewpoint"] = {{"p", Vec({0.f, 55.f, -75.f})}, {"lookAt", Vec({0.f, 0.f, 0.f})}};
}

void MapWriter::Material(const std::string& name, Colour colour, const std::string& surface,
                         float tile) {
    Json material = {{"colour", Rgba(colour)}, {"tile", tile}};
    // A plain colour has no texture key at all, rather than an empty one.
    if (!surface.empty()) material["texture"] = "Sprites/Surfaces/" + surface;
    map_["materials"][name] = std::move(material);
}

void MapWriter::GroundLight(Colour ambient) {
    map_["groundAmbient"] = Rgba(ambient);
}

void MapWriter::MeshFile(const std::string& reference) {
    map_["mesh"] = reference;
}

bool MapWriter::HasRoof() const {
    for (const auto& box : map_["boxes"])
        if (box.value("roof", false)) return true;
    return false;
}

void MapWriter::LobbyMeshFile(const std::string& reference) {
    lobbyMesh_ = reference;
}

std::map<std::string, float> MapWriter::Tiles() const {
    std::map<std::string, float> tiles;
    for (const auto& [name, material] : map_["materials"].items())
        tiles[name] = material.value("tile", 2.f);
    return tiles;
}

void MapWriter::Look(Colour sky, Colour fog, float fogStart, float fogEnd, Colour ambient,
                     V3 sunEuler) {
    map_["sky"] = Rgba(sky);
    map_["fog"] = {{"colour", Rgba(fog)}, {"start", fogStart}, {"end", fogEnd}};
    map_["ambient"] = Rgba(ambient);
    map_["sun"] = Vec(sunEuler);
}

void MapWriter::Level(const std::string& gameType, int nextbots, float spawnerRadius,
                      bool experimentalHumanMoves, int nextbotsAgentType) {
    map_["level"] = {{"_gameType", gameType},
                     {"_nextbotsSpawnCount", nextbots},
                     {"_experimentalHumanMoves", experimentalHumanMoves},
                     {"_spawnerRadius", spawnerRadius},
                     {"_nextbotsAgentType", nextbotsAgentType}};
}

void MapWriter::Box(V3 centre, V3 size, const std::string& material, float yaw, float pitch) {
    Json box = {{"p", Vec(centre)}, {"s", Vec(size)}, {"m", material}};
    // An unturned box carries no rotation key. The order is pitch, yaw, roll, and roll stays zero.
    if (yaw != 0.f || pitch != 0.f) box["r"] = Vec({pitch, yaw, 0.f});
    map_["boxes"].push_back(std::move(box));
}

void MapWriter::Floor(float x, float z, float width, float depth, float top,
                      const std::string& material, float thickness) {
    // Box wants the centre, so a top at 20 with a thickness of 2 puts it at 19.
    Box({x, top - thickness / 2.f, z}, {width, thickness, depth}, material);
}

void MapWriter::Roof(float x, float z, float width, float depth, float bottom,
                     const std::string& material, float thickness) {
    Box({x, bottom + thickness / 2.f, z}, {width, thickness, depth}, material);
    // Box has just appended this slab, so back() is the roof; the mark is what HasRoof and Lobby
    // look for.
    map_["boxes"].back()["roof"] = true;
    // Under a roof the sun only stands in for the lamps: its shadows would be the roof's.
    map_["sunShadows"] = false;
}

void MapWriter::Block(float x, float z, float width, float depth, float height,
                      const std::string& material, float base) {
    Box({x, base + height / 2.f, z}, {width, height, depth}, material);
}

void MapWriter::Ramp(V3 from, V3 to, float width, const std::string& material) {
    const float dx = to[0] - from[0], dy = to[1] - from[1], dz = to[2] - from[2];
    const float run = std::sqrt(dx * dx + dz * dz);
    const float length = std::sqrt(run * run + dy * dy);
    // Zero runs along +z and 90 along +x, which is why dx comes first.
    const float yaw = std::atan2(dx, dz) * kDegrees;
    // Negative for a climb: from (-20, 0, -20) to (-20, 3, -10) the run is 10, the yaw 0 and the
    // pitch about -16.7 degrees.
    const float pitch = -std::atan2(dy, run) * kDegrees;
    const float thickness = 0.4f;
    // Lowered by half its thickness so the slab's top runs through both end points.
    const float ny = std::cos(std::atan2(dy, run)) * thickness / 2.f;
    // Each end reaches a little past its point, into the floors it joins: no gap to fall
    // through, at most a small step at the top.
    constexpr float kOverlap = 0.3f;
    // The same ramp measures about 10.44 along its slope, and the overlap at both ends makes the
    // slab 11.04 long.
    Box({(from[0] + to[0]) / 2.f, (from[1] + to[1]) / 2.f - ny, (from[2] + to[2]) / 2.f},
        {width, thickness, length + 2.f * kOverlap}, material, yaw, pitch);
}

// Each step is a solid column rather than a tread, so `from` is the lower end. Going from height 0
// to 2 in 4 steps, the tops lie at 0.5, 1, 1.5 and 2. With zero steps the loop does not run and
// nothing is written.
void MapWriter::Stairs(V3 from, V3 to, float width, int steps, const std::string& material) {
    const float yaw = std::atan2(to[0] - from[0], to[2] - from[2]) * kDegrees;
    for (int i = 0; i < steps; ++i) {
        const float t0 = static_cast<float>(i) / steps, t1 = static_cast<float>(i + 1) / steps;
        const float top = from[1] + (to[1] - from[1]) * t1;
        const float depth = std::hypot(to[0] - from[0], to[2] - from[2]) / steps;
        const float cx = from[0] + (to[0] - from[0]) * (t0 + t1) / 2.f;
        const float cz = from[2] + (to[2] - from[2]) * (t0 + t1) / 2.f;
        // The extra 0.2 sinks the foot of each step below `from`: in that example the heights are
        // 0.7 to 2.2 and every bottom is at -0.2.
        const float height = top - from[1] + 0.2f;
        Box({cx, top - height / 2.f, cz}, {width, height, depth}, material, yaw);
    }
}

void MapWriter::HumansZone(V3 centre, V3 size) {
    map_["humansZone"] = Volume(centre, size);
}
void MapWriter::NextbotsZone(V3 centre, V3 size) {
    map_["nextbotsZone"] = Volume(centre, size);
}
void MapWriter::SpawnCenter(V3 point) {
    map_["playersSpawnCenter"] = Vec(point);
}
void MapWriter::PlayerSpawn(V3 point, float yaw) {
    map_["playerSpawn"] = {{"p", Vec(point)}, {"yaw", yaw}};
}
void MapWriter::NextbotSpawn(V3 point, float yaw) {
    map_["nextbotSpawn"] = {{"p", Vec(point)}, {"yaw", yaw}};
}
void MapWriter::SpectatingCamera(V3 point, V3 lookAt) {
    map_["spectatingCamera"] = {{"p", Vec(point)}, {"lookAt", Vec(lookAt)}};
}
void MapWriter::Viewpoint(V3 point, V3 lookAt) {
    map_["viewpoint"] = {{"p", Vec(point)}, {"lookAt", Vec(lookAt)}};
}
void MapWriter::LootManager(V3 point) {
    map_["lootManager"] = Vec(point);
}
void MapWriter::Area(const std::string& area, V3 centre, V3 size) {
    Json v = Volume(centre, size);
    v["area"] = area;
    map_["areas"].push_back(std::move(v));
}
void MapWriter::FallOut(V3 centre, V3 size) {
    map_["fallOut"].push_back(Volume(centre, size));
}
void MapWriter::NoLoot(V3 centre, V3 size) {
    map_["noLoot"].push_back(Volume(centre, size));
}
void MapWriter::CeilingLight(V3 point, Colour colour, bool flickers) {
    map_["lights"].push_back({{"p", Vec(point)}, {"colour", Rgba(colour)}, {"flicker", flickers}});
}

void MapWriter::SunLight(Colour colour) {
    map_["sunColour"] = Rgba(colour);
}

// Takes only what is needed to draw the map: the level's fields, zones, spawns and lights stay
// behind. The scale is written as a number beside the boxes, whose own sizes are left unchanged.
Json MapWriter::Lobby(float scale) const {
    Json lobby;
    lobby["name"] = name_;
    lobby["materials"] = map_["materials"];
    // A map need not have set all of these, and a missing key must not be indexed on a const
    // object.
    for (const char* key : {"mesh", "sky", "fog", "ambient", "groundAmbient", "sun", "sunColour"})
        if (map_.contains(key)) lobby[key] = map_[key];
    // After the copy above, so that the lobby's own mesh wins over the map's.
    if (!lobbyMesh_.empty()) lobby["mesh"] = lobbyMesh_;
    lobby["scale"] = scale;
    lobby["boxes"] = Json::array();
    for (const auto& box : map_["boxes"])
        if (!box.value("roof", false)) lobby["boxes"].push_back(box);
    return lobby;
}
