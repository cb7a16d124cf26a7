#pragma once
// What one camera draws this frame, gathered from the renderers and grouped for few draw
// calls: mesh instances by mesh and material, camera-facing quads by pass and texture.
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

class FontAtlas;
class PictureAtlas;

struct InstanceData {
    Mat4 model{1.f};
    Vec4 colour{1.f};
};

struct MeshBatch {
    const Mesh* mesh = nullptr;
    int subMesh = -1;  // -1: every sub-mesh (silhouettes)
    // The first instance's: its texture, light and tiling, which every instance shares (each
    // instance's colour has its own material's folded in). Null for see-through silhouettes.
    const Material* material = nullptr;
    bool mirrored = false;  // negative scale: the faces wind the other way
    std::vector<InstanceData> instances;
    // A lone instance of a chunked mesh: only these index ranges (its chunks in view) are
    // drawn. Empty: the whole sub-mesh.
    std::vector<SubMesh> ranges;
    // How far it is from the camera (metres): the centre of its nearest chunk in view, else the
    // surface of its nearest instance's bounding sphere. Batches draw nearest first.
    float distance = 0.f;
};

struct QuadVertex {
    Vec3 position{0.f};
    Vec2 uv{0.f};
    Vec4 colour{1.f};
    float layer = 0.f;  // of a texture array
};

// Quad passes in drawing order.
enum class QuadPass {
    Cutout,      // opaque pictures with transparent holes (sprites)
    SeeThrough,  // flat silhouettes of pictures behind walls
    Shadow,      // blob shadows on the ground
    Blended,     // alpha-blended particles, far to near
    Additive,    // glowing particles
    Text,        // labels, far to near
};
inline constexpr int kQuadPassCount = 6;

// A run of quads in one pass sharing one texture: one draw call.
struct QuadRun {
    QuadPass pass;
    const Texture* texture;
    int firstQuad;
    int quadCount;
};

// Where the camera is and what it sees, for facing, sorting and culling.
struct ViewPoint {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Mat4 viewProjection{1.f};
    // tan(vertical field of view / 2): a thing h high at distance d fills h / (2 d t) of the
    // picture's height.
    float tanHalfFov = 0.57735f;
    int particleStride = 1;   // every n-th particle is drawn
    bool sunShadows = false;  // the sun's depth map shades this view: blob shadows stand down
    // Above 0 this is the sun's depth map, a texel this many metres wide: only what casts a
    // shadow is gathered, by its mesh alone.
    float shadowTexel = 0.f;
};

class RenderQueue {
public:
    // Finds the ground below a point (a ray cast); null when nothing is hit.
    using GroundQuery = std::function<std::optional<Vec3>(Vec3 from)>;

    // Starts a new camera's gathering; keeps the buffers' capacity.
    void Begin(const ViewPoint& view, FontAtlas* fonts, const GroundQuery* ground,
               PictureAtlas* pictures = nullptr);
    const ViewPoint& View() const { return view_; }
    // Null when text is not drawn (the null backend).
    FontAtlas* Fonts() const { return fonts_; }
    // Where pictures share one texture; null: each draws with its own.
    PictureAtlas* Pictures() const { return pictures_; }
    const GroundQuery* Ground() const { return ground_; }

    // Whether a world-space sphere touches the camera's view volume.
    bool InView(Vec3 centre, float radius) const;
    // `ranges`, when given, are the parts of the sub-mesh in view, the nearest of them
    // `rangesDistance` from the camera; a batch of several instances draws its sub-mesh whole.
    void AddInstance(const Mesh& mesh, int subMesh, const Material& material, const Mat4& model,
                     Vec4 colour, std::vector<SubMesh> ranges = {}, float rangesDistance = 0.f);
    void AddSilhouette(const Mesh& mesh, const Mat4& model, Vec4 colour);
    // Into the sun's depth map: a batch by mesh and sub-mesh (-1: all of it) whatever the
    // material, since only the depth is drawn; `ranges` as for AddInstance.
    void AddCaster(const Mesh& mesh, int subMesh, const Mat4& model,
                   std::vector<SubMesh> ranges = {});
    // A quad centred on `centre` spanning +-halfRight and +-halfUp; uv is (left, top, right,
    // bottom) in the texture, `layer` the layer of a texture array. Quads given one `sortFrom`
    // point (a label's) keep their order.
    void AddQuad(QuadPass pass, const Texture& texture, Vec3 centre, Vec3 halfRight, Vec3 halfUp,
                 Vec4 uv, Vec4 colour, std::optional<Vec3> sortFrom = std::nullopt, int layer = 0);

    // Puts the batches and their instances nearest first, sorts the quads and cuts them into
    // runs; call once after gathering.
    void Finish();
    const std::vector<MeshBatch>& Batches() const { return batches_; }
    const std::vector<MeshBatch>& Silhouettes() const { return silhouettes_; }
    // Four vertices per quad, in run order.
    const std::vector<QuadVertex>& QuadVertices() const { return vertices_; }
    const std::vector<QuadRun>& Runs() const { return runs_; }
    int InstanceCount() const;

private:
    struct Quad {
        const Texture* texture;
        float distance;
        std::array<QuadVertex, 4> corners;
    };
    // Materials differing only in colour share a batch: the colour rides in each instance.
    struct BatchKey {
        std::uint64_t mesh;
        int subMesh;
        const Texture* texture;
        bool lit;
        Vec2 tiling;
        bool mirrored;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& k) const {
            const std::uint64_t shape =
                ((k.mesh * 61 + static_cast<std::uint64_t>(k.subMesh + 1)) * 2 +
                 (k.mirrored ? 1 : 0)) *
                    2 +
                (k.lit ? 1 : 0);
            return std::hash<std::uint64_t>()(shape) ^ (std::hash<const void*>()(k.texture) << 1) ^
                   (std::hash<float>()(k.tiling.x) << 2) ^ (std::hash<float>()(k.tiling.y) << 3);
        }
    };
    using BatchIndex = std::unordered_map<BatchKey, std::size_t, BatchKeyHash>;
    // Nearest instance first; the batch's distance from its nearest part.
    void SortNearestFirst(MeshBatch& batch) const;
    static MeshBatch& BatchFor(std::vector<MeshBatch>& batches, BatchIndex& index, const Mesh& mesh,
                               int subMesh, const Material* material, const Mat4& model);

    ViewPoint view_;
    std::array<Vec4, 6> planes_{};  // inward normals and offsets of the view volume
    FontAtlas* fonts_ = nullptr;
    PictureAtlas* pictures_ = nullptr;
    const GroundQuery* ground_ = nullptr;
    std::vector<MeshBatch> batches_;
    std::vector<MeshBatch> silhouettes_;
    BatchIndex batchIndex_;
    BatchIndex silhouetteIndex_;
    std::array<std::vector<Quad>, kQuadPassCount> quads_;
    std::vector<QuadVertex> vertices_;
    std::vector<QuadRun> runs_;
};

}  // namespace engine
