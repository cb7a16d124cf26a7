// Writes every map's data file and its lobby preview into <out>/Maps and <out>/Lobby.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "content/maps/Common.h"

namespace {

void Write(const std::filesystem::path& path, const nlohmann::ordered_json& json) {
    std::ofstream out(path);
    out << json.dump(1) << '\n';
    if (!out) {
        std::cerr << "make_maps: cannot write " << path << '\n';
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_maps <content folder>\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out / "Maps");
    std::filesystem::create_directories(out / "Lobby");
    const std::pair<const char*, void (*)(MapWriter&)> maps[] = {
        {"BigCity", BuildBigCity}, {"Labyrinth", BuildLabyrinth},
        {"Roblox", BuildRoblox},   {"DeDust2", BuildDeDust2},
        {"Winter", BuildWinter},   {"Lloydminster", BuildLloydminster},
        {"Ship", BuildShip},       {"Deathmatch", BuildDeathmatch},
        {"Sandbox", BuildSandbox}, {"Backrooms", BuildBackrooms},
        {"Parking", BuildParking}, {"Italy", BuildItaly},
    };
    for (const auto& [name, build] : maps) {
        MapWriter map(name);
        build(map);
        Write(out / "Maps" / ("Map_" + std::string(name) + ".json"), map.Map());
        Write(out / "Lobby" / ("Lobby_" + std::string(name) + ".json"), map.Lobby(0.04f));
    }
    return 0;
}
