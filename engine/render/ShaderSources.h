#pragma once
// The renderer's GLSL bodies, valid both as GLSL 3.30 core and as GLSL ES 3.00 once
// ShaderProgram adds the header. The mesh bodies also build with kSunShadows and/or kUntextured
// put first, the quad bodies (and the shadow pass's) with kPictureLayers.
#include <string_view>

namespace engine::shaders {

extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
extern const std::string_view kSunShadows;
extern const std::string_view kUntextured;
extern const std::string_view kPictureLayers;
extern const std::string_view kShadowMeshVertex;
extern const std::string_view kShadowMeshFragment;
extern const std::string_view kShadowQuadVertex;
extern const std::string_view kShadowQuadFragment;
extern const std::string_view kSilhouetteVertex;
extern const std::string_view kSilhouetteFragment;
extern const std::string_view kQuadVertex;
extern const std::string_view kQuadFragment;
extern const std::string_view kFilterVertex;
extern const std::string_view kFilterFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;

}  // namespace engine::shaders
