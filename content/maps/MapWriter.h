#pragma once
// Builds one map's data file: static boxes (floors, buildings, ramps, stairs, platforms) in
// named materials, the look of the sky, the level's fields, zones, spawn points and volumes.
// Deterministic: the same calls write the same file.
#include <array>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using V3 = std::array<float, 3>;
using Colour = std::array<float, 4>;

class MapWriter {
public:
    explicit MapWriter(std::string name);

    // `surface` names a tiling picture of the content build (SurfacePainter), repeated every
    // `tile` metres and tinted by `colour`; empty paints the plain colour.
    void Material(const std::string& name, Colour colour, const std::string& surface = "",
                  float tile = 2.f);
    // The ambient light from below (bounced off the ground); the sky's is Look's `ambient`.
    void GroundLight(Colour ambient);
    void Look(Colour sky, Colour fog, float fogStart, float fogEnd, Colour ambient, V3 sunEuler);
    void Level(const std::string& gameType, int nextbots, float spawnerRadius,
               bool experimentalHumanMoves = false, int nextbotsAgentType = 1);

    // A solid box; `yaw` turns it about the vertical axis, `pitch` tilts it (ramps).
    void Box(V3 centre, V3 size, const std::string& material, float yaw = 0.f, float pitch = 0.f);
    // A floor slab whose top is at `top`.
    void Floor(float x, float z, float width, float depth, float top, const std::string& material,
               float thickness = 1.f);
    // A ceiling slab whose underside is at `bottom`: part of the map, left out of its lobby
    // preview.
    void Roof(float x, float z, float width, float depth, float bottom, const std::string& material,
              float thickness);
    // A block standing on `base`.
    void Block(float x, float z, float width, float depth, float height,
               const std::string& material, float base = 0.f);
    // A ramp from `from` up to `to` (points on its top surface), `width` wide.
    void Ramp(V3 from, V3 to, float width, const std::string& material);
    // Steps from `from` to `to` (both the top of the bottom and of the top step).
    void Stairs(V3 from, V3 to, float width, int steps, const std::string& material);

    void HumansZone(V3 centre, V3 size);
    void NextbotsZone(V3 centre, V3 size);
    void SpawnCenter(V3 point);
    void PlayerSpawn(V3 point, float yaw);
    void NextbotSpawn(V3 point, float yaw);
    void SpectatingCamera(V3 point, V3 lookAt);
    // Where a tester's free camera starts when looking the map over.
    void Viewpoint(V3 point, V3 lookAt);
    void LootManager(V3 point);
    void Area(const std::string& area, V3 centre, V3 size);
    void FallOut(V3 centre, V3 size);
    void NoLoot(V3 centre, V3 size);
    // A humming ceiling panel (the backrooms'); some of them flicker now and then.
    void CeilingLight(V3 point, Colour colour, bool flickers);
    // The sun's colour and strength; white by default. An indoor map dims it: its light comes
    // from the ceiling, as ambient light.
    void SunLight(Colour colour);

    const nlohmann::ordered_json& Map() const { return map_; }
    // The baked geometry file the map draws with, and its lobby unless it has a roof.
    void MeshFile(const std::string& reference);
    // A roofed map's lobby preview draws without the roof (LobbyMeshFile), so the rooms show.
    bool HasRoof() const;
    void LobbyMeshFile(const std::string& reference);
    // Metres per texture repeat of every material.
    std::map<std::string, float> Tiles() const;
    // The lobby preview: the same boxes, less any roof, shrunk onto a small table.
    nlohmann::ordered_json Lobby(float scale) const;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    std::string lobbyMesh_;
    nlohmann::ordered_json map_;
};
