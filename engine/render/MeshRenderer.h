#pragma once
// Draws a mesh at its object's pose, sub-mesh i in material slot i (a sub-mesh without a
// material is not drawn). Renderers sharing mesh and material are drawn in one instanced call
// per sub-mesh; the per-renderer colour multiplies the material's.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"

namespace engine {

class MeshRenderer : public Renderable {
public:
    using MaterialList = std::vector<std::shared_ptr<const Material>>;

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material)
        : mesh_(std::move(mesh)), materials_{std::move(material)} {}
    MeshRenderer(std::shared_ptr<const Mesh> mesh, MaterialList materials)
        : mesh_(std::move(mesh)), materials_(std::move(materials)) {}

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    // The first slot's material (null when there are no slots).
    std::shared_ptr<const Material> GetMaterial() const;
    // Replaces the first slot's material (adding the slot if there is none).
    void SetMaterial(std::shared_ptr<const Material> material);
    // Every slot, in sub-mesh order: what a weapon skin swaps as a whole.
    const MaterialList& Materials() const { return materials_; }
    void SetMaterials(MaterialList materials) { materials_ = std::move(materials); }
    Vec4 Colour() const { return colour_; }
    void SetColour(Vec4 colour) { colour_ = colour; }
    // Wall vision: where walls hide the mesh, its flat silhouette shows in `colour`.
    bool SeeThrough() const { return seeThrough_; }
    void SetSeeThrough(bool on, Vec4 colour = {1.f, 0.2f, 0.2f, 0.6f});

    void Submit(RenderQueue& queue) const override;
    bool CastsShadow() const override { return true; }

private:
    // The index ranges of a chunked mesh's sub-mesh whose chunks the camera sees, and how far
    // the nearest chunk's centre is.
    std::vector<SubMesh> ChunksInView(const RenderQueue& queue, int subMesh, const Mat4& model,
                                      float scale, float& nearest) const;
    void SubmitCaster(RenderQueue& queue, const Mat4& model, float scale, float radius) const;

    std::shared_ptr<const Mesh> mesh_;
    MaterialList materials_;
    Vec4 colour_{1.f};
    bool seeThrough_ = false;
    Vec4 seeThroughColour_{1.f, 0.2f, 0.2f, 0.6f};
};

}  // namespace engine
