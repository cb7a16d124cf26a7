#pragma once
// Triangle meshes in engine space (+Y up, +Z forward) and the primitive shapes the maps are
// built from. Triangles wind counter-clockwise seen from outside when the coordinates are read
// right-handed; the renderer accounts for the engine's mirrored view.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Vertex {
    Vec3 position{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    Vec2 uv{0.f};  // v = 0 is the top row of a texture
    Vec4 colour{1.f};
};

class Mesh;

// One shape of a composed model, placed by a local matrix and painted in a colour; parts of
// one sub-mesh share a material slot of the renderer.
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform{1.f};
    Vec4 colour{1.f};
    int subMesh = 0;
};

// A range of a mesh's indices drawn with one material.
struct SubMesh {
    int firstIndex = 0;
    int indexCount = 0;
};

// A piece of a sub-mesh's indices lying in one cell of a large mesh, with a sphere round it
// (mesh space): what the renderer culls a map by.
struct MeshChunk {
    SubMesh range;
    Vec3 centre{0.f};
    float radius = 0.f;
};

// Shared ownership lets the GPU cache notice when the last user lets go.
class Mesh : public std::enable_shared_from_this<Mesh> {
public:
    // One sub-mesh over all indices unless `subMeshes` says otherwise. A mesh of many
    // triangles (a map) has each sub-mesh's triangles put in order of ground cells, in chunks.
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices,
         std::vector<SubMesh> subMeshes = {});

    // Unit cube centred on the origin.
    static std::shared_ptr<const Mesh> Box();
    // Unit square in the XZ plane facing +Y.
    static std::shared_ptr<const Mesh> Plane();
    // Radius 0.5, height 2, axis Y, closed by flat caps.
    static std::shared_ptr<const Mesh> Cylinder(int segments = 20);
    // Radius 0.5, height 2 including the hemispherical ends, axis Y.
    static std::shared_ptr<const Mesh> Capsule(int segments = 16, int capRings = 4);
    // Radius 0.5.
    static std::shared_ptr<const Mesh> Sphere(int segments = 20, int rings = 10);
    // One mesh from several placed parts, so a model draws as one instance per material.
    static std::shared_ptr<const Mesh> Compose(const std::vector<MeshPart>& parts);

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
    // Per sub-mesh, its chunks in index order; empty for a small mesh, drawn whole.
    const std::vector<std::vector<MeshChunk>>& Chunks() const { return chunks_; }
    // A sphere around every vertex, in the mesh's own space: what culling tests.
    Vec3 BoundsCentre() const { return boundsCentre_; }
    float BoundsRadius() const { return boundsRadius_; }
    // Unique for the life of the process; GPU caches key on it.
    std::uint64_t Id() const { return id_; }

private:
    void CutIntoChunks();

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    std::vector<std::vector<MeshChunk>> chunks_;
    std::uint64_t id_;
    Vec3 boundsCentre_{0.f};
    float boundsRadius_ = 0.f;
};

}  // namespace engine
