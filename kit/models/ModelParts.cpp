/*
 * Collects coloured boxes and tubes in a list and turns a list into one child object with one
 * mesh. Box and Tube only append a mesh, a matrix and a colour; Piece composes them and gives the
 * result the shared material. Empty adds a child with nothing to draw, to mark a point.
 */
#include "kit/models/ModelParts.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace kit::parts {

void Box(Parts& parts, engine::Vec3 centre, engine::Vec3 size, engine::Vec4 colour,
         engine::Vec3 euler) {
    // Applied right to left: size, then turn, then move, so a turned box keeps its shape and its
    // centre stays put.
    engine::Mat4 m = glm::translate(engine::Mat4(1.f), centre) *
                     glm::mat4_cast(engine::EulerDegrees(euler)) *
                     glm::scale(engine::Mat4(1.f), size);
    parts.push_back({engine::Mesh::Box(), m, colour});
}

void Tube(Parts& parts, engine::Vec3 centre, float radius, float length, engine::Vec4 colour,
          int segments) {
    // One cylinder mesh per segment count, made on first use; index and mesh share the clamp, so
    // 40 segments uses slot 32.
    static std::shared_ptr<const engine::Mesh> meshes[33];
    auto& mesh = meshes[std::clamp(segments, 3, 32)];
    if (!mesh) mesh = engine::Mesh::Cylinder(std::clamp(segments, 3, 32));
    // The quarter turn brings the cylinder's height from Y to Z, so the length scales Y before the
    // turn.
    engine::Mat4 m = glm::translate(engine::Mat4(1.f), centre) *
                     glm::rotate(engine::Mat4(1.f), glm::radians(90.f), engine::kRight) *
                     glm::scale(engine::Mat4(1.f), {radius * 2.f, length * 0.5f, radius * 2.f});
    parts.push_back({mesh, m, colour});
}

std::shared_ptr<const engine::Material> PieceMaterial() {
    static const auto material =
        std::make_shared<engine::Material>(engine::Material{engine::Vec4(1.f), nullptr, true});
    return material;
}

std::shared_ptr<const engine::Material> Unlit(engine::Vec4 colour) {
    return std::make_shared<engine::Material>(engine::Material{colour, nullptr, false});
}

engine::GameObject* Piece(engine::GameObject& parent, const char* name, const Parts& parts,
                          float scale, engine::Vec3 position) {
    engine::GameObject* piece = parent.GetScene().CreateObject(name, &parent);
    // The offset is scaled with the mesh, so callers pass it unscaled; Empty takes its position as
    // it is.
    piece->GetTransform().SetLocalPosition(position * scale);
    piece->GetTransform().SetLocalScale(engine::Vec3(scale));
    piece->AddComponent<engine::MeshRenderer>(engine::Mesh::Compose(parts), PieceMaterial());
    return piece;
}

engine::GameObject* Empty(engine::GameObject& parent, const char* name, engine::Vec3 position) {
    engine::GameObject* empty = parent.GetScene().CreateObject(name, &parent);
    empty->GetTransform().SetLocalPosition(position);
    return empty;
}

}  // namespace kit::parts
