#pragma once
// Named meshes in one binary file: what the content build bakes (map geometry with its
// ambient occlusion) and the game reads back as it is, without rebuilding anything.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

struct NamedMesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

class MeshFile {
public:
    // False (logged with the path) when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<NamedMesh>& meshes);
    // Nullopt (logged with the path and what is wrong) when the file is missing, not a mesh
    // file, cut short, or names a vertex that does not exist.
    static std::optional<std::vector<NamedMesh>> Read(const std::string& path);
};

}  // namespace engine
