#pragma once
// Building blocks of the kit's procedural models: boxes and tubes placed in a part list,
// baked into one mesh per moving piece so a piece draws in one call.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace kit::parts {

using Parts = std::vector<engine::MeshPart>;

// A box of `size` centred at `centre`, turned by `euler` degrees.
void Box(Parts& parts, engine::Vec3 centre, engine::Vec3 size, engine::Vec4 colour,
         engine::Vec3 euler = engine::Vec3(0.f));
// A tube of `radius` and `length` along Z, centred at `centre`.
void Tube(Parts& parts, engine::Vec3 centre, float radius, float length, engine::Vec4 colour,
          int segments = 12);
// A child object drawing the parts, scaled by `scale`.
engine::GameObject* Piece(engine::GameObject& parent, const char* name, const Parts& parts,
                          float scale, engine::Vec3 position = engine::Vec3(0.f));
engine::GameObject* Empty(engine::GameObject& parent, const char* name, engine::Vec3 position);
// The one material the baked pieces share: white, lit, so vertex colours show.
std::shared_ptr<const engine::Material> PieceMaterial();
std::shared_ptr<const engine::Material> Unlit(engine::Vec4 colour);

}  // namespace kit::parts
