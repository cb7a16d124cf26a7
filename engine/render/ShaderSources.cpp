#include "engine/render/ShaderSources.h"

// Fog is the same for meshes and quads: linear between start and end, or exponential.
#define NB_FOG_FUNCTION                                                                        \
    "uniform int uFogMode;\n"                                                                  \
    "uniform vec3 uFogColour;\n"                                                               \
    "uniform vec3 uFogParams;\n" /* density, start, end */                                     \
    "float FogAmount(float d) {\n"                                                             \
    "    if (uFogMode == 1)\n"                                                                 \
    "        return clamp((d - uFogParams.y) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, " \
    "1.0);\n"                                                                                  \
    "    if (uFogMode == 2) return 1.0 - exp(-uFogParams.x * d);\n"                            \
    "    return 0.0;\n"                                                                        \
    "}\n"

namespace engine::shaders {

// Lighting is per vertex: the maps are cut into metre cells at build time, and a phone's
// fill rate is precious. Ambient light blends from the ground's below to the sky's above;
// the maps' baked occlusion arrives in the vertex colour.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uColour;
uniform vec2 uTiling;
uniform int uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
out vec2 vUv;
out vec4 vColour;
out vec3 vEye;
void main() {
    vec4 eye = uView * (aModel * vec4(aPosition, 1.0));
    vec3 light = vec3(1.0);
    if (uLit == 1) {
        // Scale without the inverse-transpose: exact for box faces (axis normals stay on
        // their axis), close enough for the round parts, and far cheaper per vertex.
        vec3 normal = normalize(mat3(aModel) * aNormal);
        vec3 ambient = mix(uGroundAmbient, uAmbient, normal.y * 0.5 + 0.5);
        light = ambient + uSunColour * max(dot(normal, -uSunDirection), 0.0);
    }
    vUv = aUv * uTiling;
    vColour = aColour * aTint * uColour * vec4(light, 1.0);
    vEye = eye.xyz;
    gl_Position = uProjection * eye;
}
)";

const std::string_view kMeshFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec3 vEye;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
)" NB_FOG_FUNCTION R"(
void main() {
    vec3 base = texture(uTexture, vUv).rgb * vColour.rgb;
    fragColour = vec4(mix(base, uFogColour, FogAmount(length(vEye))), 1.0);
}
)";

// Wall vision: a flat colour wherever the mesh is hidden.
const std::string_view kSilhouetteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uView;
uniform mat4 uProjection;
out vec4 vColour;
void main() {
    vColour = aTint;
    gl_Position = uProjection * (uView * (aModel * vec4(aPosition, 1.0)));
}
)";

const std::string_view kSilhouetteFragment = R"(
in vec4 vColour;
layout(location = 0) out vec4 fragColour;
void main() {
    fragColour = vColour;
}
)";

const std::string_view kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
out vec3 vEye;
void main() {
    vec4 eye = uView * vec4(aPosition, 1.0);
    vUv = aUv;
    vColour = aColour;
    vEye = eye.xyz;
    gl_Position = uProjection * eye;
}
)";

const std::string_view kQuadFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec3 vEye;
uniform sampler2D uTexture;
uniform int uSilhouette;
uniform int uAdditive;
uniform float uAlphaCut;
layout(location = 0) out vec4 fragColour;
)" NB_FOG_FUNCTION R"(
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uSilhouette == 1) {
        if (texel.a < 0.5) discard;
        fragColour = vColour;
        return;
    }
    vec4 colour = texel * vColour;
    if (colour.a < uAlphaCut) discard;
    float fog = FogAmount(length(vEye));
    colour.rgb = uAdditive == 1 ? colour.rgb * (1.0 - fog) : mix(colour.rgb, uFogColour, fog);
    fragColour = colour;
}
)";

// One triangle that covers the screen, made from the vertex index alone.
const std::string_view kFilterVertex = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const std::string_view kFilterFragment = R"(
uniform vec4 uFilter;
layout(location = 0) out vec4 fragColour;
void main() {
    fragColour = vec4(mix(vec3(1.0), uFilter.rgb, uFilter.a), 1.0);
}
)";

// The sky behind everything, drawn last of the opaque things on the far plane, so only
// pixels nothing covers pay for it: from the horizon colour up to the overhead one, with a
// glow around the sun. Each corner's ray comes from the inverse view-projection; the ray
// (not yet normalised) is linear across the screen, so it is interpolated.
const std::string_view kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = corner * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vRay = farPoint.xyz - uCamera * farPoint.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const std::string_view kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
layout(location = 0) out vec4 fragColour;
void main() {
    vec3 direction = normalize(vRay);
    float height = clamp(direction.y, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, sqrt(height));
    float sun = max(dot(direction, -uSunDirection), 0.0);
    sky += uSunColour * (0.25 * pow(sun, 12.0) + 0.6 * pow(sun, 400.0));
    fragColour = vec4(sky, 1.0);
}
)";

#undef NB_FOG_FUNCTION

}  // namespace engine::shaders
