/*
 * Saves and loads a list of named meshes as one binary file: a marker and a mesh count, then for
 * each mesh its name, its two counts, its vertices and its indices. Write and ReadMesh must keep
 * to the same order. Values are stored as they lie in memory, so reader and writer must agree on
 * byte order and on the layout of Vertex. Read returns the whole list or nothing.
 */
#include "engine/render/MeshFile.h"

#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'N', 'B', 'M', 'E', 'S', 'H', '0', '1'};
// Far more than any map holds: a count beyond it means a damaged file, not a big one.
constexpr std::uint32_t kMaxCount = 1u << 24;
static_assert(sizeof(Vertex) == 12 * sizeof(float), "vertices are stored as twelve floats");

void Put(std::ofstream& out, std::uint32_t value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof(value));
}

bool Get(std::ifstream& in, std::uint32_t& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(value)));
}

template <class T>
bool GetArray(std::ifstream& in, std::vector<T>& values, std::uint32_t count) {
    // Allocates before reading, so the caller must have limited count first; at kMaxCount the
    // vertices alone take 768 MiB.
    values.resize(count);
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(values.data()),
                static_cast<std::streamsize>(static_cast<std::size_t>(count) * sizeof(T))));
}

// A failure sets `problem`, which also stops the loop in Read, and returns nothing; the comma in
// the return statements does both.
std::optional<NamedMesh> ReadMesh(std::ifstream& in, std::string& problem) {
    NamedMesh mesh;
    std::uint32_t nameLength = 0, vertexCount = 0, indexCount = 0;
    if (!Get(in, nameLength) || nameLength > 256) return problem = "bad mesh name", std::nullopt;
    mesh.name.resize(nameLength);
    // The order matters: both counts must have been read before they are compared.
    if (!in.read(mesh.name.data(), nameLength) || !Get(in, vertexCount) || !Get(in, indexCount) ||
        vertexCount > kMaxCount || indexCount > kMaxCount || indexCount % 3 != 0)
        return problem = "bad counts in mesh " + mesh.name, std::nullopt;
    if (!GetArray(in, mesh.vertices, vertexCount) || !GetArray(in, mesh.indices, indexCount))
        return problem = "cut short in mesh " + mesh.name, std::nullopt;
    // Code such as the chunking in Mesh uses indices without a range check, so a bad one has to be
    // refused here.
    for (const std::uint32_t index : mesh.indices)
        if (index >= vertexCount)
            return problem = "mesh " + mesh.name + " names a vertex it does not have", std::nullopt;
    return mesh;
}

}  // namespace

bool MeshFile::Write(const std::string& path, const std::vector<NamedMesh>& meshes) {
    // If opening fails, the stream stays in its failed state and the writes do nothing, so the
    // test after the loop reports it.
    std::ofstream out(path, std::ios::binary);
    out.write(kMagic, sizeof(kMagic));
    Put(out, static_cast<std::uint32_t>(meshes.size()));
    for (const NamedMesh& mesh : meshes) {
        Put(out, static_cast<std::uint32_t>(mesh.name.size()));
        out.write(mesh.name.data(), static_cast<std::streamsize>(mesh.name.size()));
        Put(out, static_cast<std::uint32_t>(mesh.vertices.size()));
        Put(out, static_cast<std::uint32_t>(mesh.indices.size()));
        out.write(reinterpret_cast<const char*>(mesh.vertices.data()),
                  static_cast<std::streamsize>(mesh.vertices.size() * sizeof(Vertex)));
        out.write(reinterpret_cast<const char*>(mesh.indices.data()),
                  static_cast<std::streamsize>(mesh.indices.size() * sizeof(std::uint32_t)));
    }
    if (out) return true;
    Log::Error("MeshFile: cannot write ", path);
    return false;
}

std::optional<std::vector<NamedMesh>> MeshFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("MeshFile: cannot open ", path);
        return std::nullopt;
    }
    char magic[sizeof(kMagic)] = {};
    std::uint32_t count = 0;
    std::string problem;
    std::vector<NamedMesh> meshes;
    // The marker is compared only after a full read, and the count is limited before any mesh is
    // read.
    if (!in.read(magic, sizeof(magic)) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 ||
        !Get(in, count) || count > 4096) {
        problem = "not a mesh file";
    } else {
        for (std::uint32_t i = 0; i < count && problem.empty(); ++i)
            if (auto mesh = ReadMesh(in, problem)) meshes.push_back(std::move(*mesh));
    }
    // Meshes read before a problem arose are dropped with the rest.
    if (problem.empty()) return meshes;
    Log::Error("MeshFile: ", path, ": ", problem);
    return std::nullopt;
}

}  // namespace engine
