#pragma once
// The renderer's GLSL bodies, valid both as GLSL 3.30 core and as GLSL ES 3.00 once
// ShaderProgram adds the header.
#include <string_view>

namespace engine::shaders {

extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
extern const std::string_view kSilhouetteVertex;
extern const std::string_view kSilhouetteFragment;
extern const std::string_view kQuadVertex;
extern const std::string_view kQuadFragment;
extern const std::string_view kFilterVertex;
extern const std::string_view kFilterFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;

}  // namespace engine::shaders
