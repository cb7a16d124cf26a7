// Writes every map's data file, its baked geometry and its lobby preview into <out>/Maps and
// <out>/Lobby, and the surface pictures they tile into <out>/Sprites/Surfaces. Faces of
// different boxes that fight in one plane stop the build: the map must be mended.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "content/generators/SurfacePainter.h"
#include "content/maps/Common.h"
#include "content/maps/MapMesher.h"

namespace {

// A stream that failed to open ignores the output, so the one test after writing also catches a
// missing folder. Unlike the failures counted in main, this one ends the run at once and leaves
// the later maps unwritten.
void Write(const std::filesystem::path& path, const nlohmann::ordered_json& json) {
    std::ofstream out(path);
    out << json.dump(1) << '\n';
    if (!out) {
        std::cerr << "make_maps: cannot write " << path << '\n';
        std::exit(1);
    }
}

bool WriteSurfaces(const std::filesystem::path& out) {
    bool written = true;
    for (const std::string& name : content::SurfacePainter::Names()) {
        const int size = content::SurfacePainter::Size(name);
        content::Canvas canvas(size, size);
        content::SurfacePainter::Paint(canvas, name);
        // The call stands before && written, so a picture that fails doesn't make the later ones
        // be skipped.
        written =
            canvas.WritePng((out / "Sprites" / "Surfaces" / (name + ".png")).string()) && written;
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_maps <content folder>\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Write opens its files without creating folders, so both must exist before the loop.
    std::filesystem::create_directories(out / "Maps");
    std::filesystem::create_directories(out / "Lobby");
    // The name becomes part of each file name, as in Maps/Map_Ship.mesh. A new map needs its
    // builder declared in Common.h and a row here.
    const std::pair<const char*, void (*)(MapWriter&)> maps[] = {
        {"BigCity", BuildBigCity}, {"Labyrinth", BuildLabyrinth},
        {"Roblox", BuildRoblox},   {"DeDust2", BuildDeDust2},
        {"Winter", BuildWinter},   {"Lloydminster", BuildLloydminster},
        {"Ship", BuildShip},       {"Deathmatch", BuildDeathmatch},
        {"Sandbox", BuildSandbox}, {"Backrooms", BuildBackrooms},
        {"Parking", BuildParking}, {"Italy", BuildItaly},
    };
    int failures = WriteSurfaces(out) ? 0 : 1;
    for (const auto& [name, build] : maps) {
        MapWriter map(name);
        build(map);
        const std::vector<MapBox> boxes = MapMesher::ReadBoxes(map.Map());
        // Lists only pairs of different materials; where the materials match, Bake lifts one face
        // off the other instead.
        const std::vector<std::string> fights = MapMesher::CoplanarOverlaps(boxes);
        for (const std::string& fight : fights)
            std::cerr << "make_maps: " << name << ": " << fight << '\n';
        // Counts once for the map, however many pairs it has. The map's files are still written,
        // so one run can report the faults of several maps.
        if (!fights.empty()) ++failures;
        const std::string mesh = "Maps/Map_" + std::string(name) + ".mesh";
        if (!engine::MeshFile::Write((out / mesh).string(), MapMesher::Bake(boxes, map.Tiles())))
            ++failures;
        // The name handed over is relative to the content folder, while the file itself went under
        // out.
        map.MeshFile(mesh);
        // A roofed map gets a second mesh, baked from the boxes of Lobby(1.f) rather than those of
        // Map().
        if (map.HasRoof()) {
            const std::string lobbyMesh = "Lobby/Lobby_" + std::string(name) + ".mesh";
            const std::vector<MapBox> open = MapMesher::ReadBoxes(map.Lobby(1.f));
            if (!engine::MeshFile::Write((out / lobbyMesh).string(),
                                         MapMesher::Bake(open, map.Tiles())))
                ++failures;
            map.LobbyMeshFile(lobbyMesh);
        }
        // Both JSON files are written last, once the map has been given its mesh names.
        Write(out / "Maps" / ("Map_" + std::string(name) + ".json"), map.Map());
        Write(out / "Lobby" / ("Lobby_" + std::string(name) + ".json"), map.Lobby(0.04f));
    }
    // Folds the count into 0 or 1, since many systems keep only the low eight bits of an exit code
    // and 256 would read as success.
    return failures == 0 ? 0 : 1;
}
