#pragma once
// Draws a mesh in a material at its object's pose. Renderers that share mesh and material are
// drawn in one instanced call; the per-renderer colour multiplies the material's.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderable.h"

namespace engine {

class MeshRenderer : public Renderable {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<const Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<const Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<const Material> material) { material_ = std::move(material); }
    Vec4 Colour() const { return colour_; }
    void SetColour(Vec4 colour) { colour_ = colour; }
    // Wall vision: where walls hide the mesh, its flat silhouette shows in `colour`.
    bool SeeThrough() const { return seeThrough_; }
    void SetSeeThrough(bool on, Vec4 colour = {1.f, 0.2f, 0.2f, 0.6f});

    void Submit(RenderQueue& queue) const override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<const Material> material_;
    Vec4 colour_{1.f};
    bool seeThrough_ = false;
    Vec4 seeThroughColour_{1.f, 0.2f, 0.2f, 0.6f};
};

}  // namespace engine
