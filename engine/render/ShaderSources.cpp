#include "engine/render/ShaderSources.h"

// Fog is the same for meshes and quads, worked out per vertex: linear between start and end,
// or exponential.
#define NB_FOG_FUNCTION                                                                        \
    "uniform int uFogMode;\n"                                                                  \
    "uniform vec3 uFogParams;\n" /* density, start, end */                                     \
    "float FogAmount(float d) {\n"                                                             \
    "    if (uFogMode == 1)\n"                                                                 \
    "        return clamp((d - uFogParams.y) / max(uFogParams.z - uFogParams.y, 0.001), 0.0, " \
    "1.0);\n"                                                                                  \
    "    if (uFogMode == 2) return 1.0 - exp(-uFogParams.x * d);\n"                            \
    "    return 0.0;\n"                                                                        \
    "}\n"

namespace engine::shaders {

// Lighting and fog are per vertex: the maps are cut into metre cells at build time, and a
// software or phone rasteriser pays for every instruction of a fragment shader, so the fragment
// only multiplies the texel and blends in the fog. Ambient light blends from the ground's below
// to the sky's above; the maps' baked occlusion arrives in the vertex colour; the fog's share
// rides in the colour's alpha (meshes are opaque). What a fragment shader here reads of the
// draw's constants arrives as flat varyings rather than uniforms: llvmpipe loads a uniform in a
// fragment shader lane by lane with a bounds check, a flat input once a block. With SUN_SHADOWS
// defined the sun's share travels apart from the ambient one, for the fragment to dim where the
// sun's depth map says something stands between; the shadows fade out towards the end of their
// reach. With UNTEXTURED defined (meshes without a picture) the fragment reads no texel: it
// would be white, and the texture read is most of what a fragment costs llvmpipe.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec2 uTiling;
uniform int uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColour;
out vec2 vUv;
out vec4 vColour;
flat out vec3 vFogColour;
)" NB_FOG_FUNCTION R"(
#ifdef SUN_SHADOWS
uniform mat4 uShadowMatrix;
uniform vec2 uShadowReach; // where shadows start fading, where they are gone (metres)
out vec3 vSun;
out vec4 vShadow; // the depth map's coordinates, and how much the shadow still shows
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec4 eye = uView * world;
    vec3 ambient = vec3(1.0);
    vec3 sun = vec3(0.0);
    if (uLit == 1) {
        // Scale without the inverse-transpose: exact for box faces (axis normals stay on
        // their axis), close enough for the round parts, and far cheaper per vertex.
        vec3 normal = normalize(mat3(aModel) * aNormal);
        ambient = mix(uGroundAmbient, uAmbient, normal.y * 0.5 + 0.5);
        sun = uSunColour * max(dot(normal, -uSunDirection), 0.0);
    }
    vec3 paint = (aColour * aTint).rgb;
    float range = length(eye.xyz);
    vUv = aUv * uTiling;
    vFogColour = uFogColour;
#ifdef SUN_SHADOWS
    vColour = vec4(paint * ambient, FogAmount(range));
    vSun = paint * sun;
    vShadow = vec4((uShadowMatrix * world).xyz * 0.5 + 0.5,
                   1.0 - smoothstep(uShadowReach.x, uShadowReach.y, range));
#else
    vColour = vec4(paint * (ambient + sun), FogAmount(range));
#endif
    gl_Position = uProjection * eye;
}
)";

// The sun's depth map is sampled once with comparison and linear filtering: four texels
// compared and blended, a soft edge for one tap.
const std::string_view kMeshFragment = R"(
in vec4 vColour;
flat in vec3 vFogColour;
#ifndef UNTEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
layout(location = 0) out vec4 fragColour;
#ifdef SUN_SHADOWS
in vec3 vSun;
in vec4 vShadow;
uniform highp sampler2DShadow uShadowMap;
#endif
void main() {
    vec3 light = vColour.rgb;
#ifdef SUN_SHADOWS
    float shade = 1.0 - texture(uShadowMap, vec3(vShadow.xy, vShadow.z - 0.0006));
    light += vSun * (1.0 - shade * vShadow.w);
#endif
#ifdef UNTEXTURED
    vec3 base = light;
#else
    vec3 base = texture(uTexture, vUv).rgb * light;
#endif
    fragColour = vec4(mix(base, vFogColour, vColour.a), 1.0);
}
)";

const std::string_view kSunShadows = "#define SUN_SHADOWS\n";
const std::string_view kUntextured = "#define UNTEXTURED\n";
const std::string_view kPictureLayers = "#define PICTURE_LAYERS\n";

// The sun's depth map: solid meshes, and the opaque texels of cut-out pictures.
const std::string_view kShadowMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

const std::string_view kShadowMeshFragment = R"(
void main() {
}
)";

const std::string_view kShadowQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uLightViewProjection;
#ifdef PICTURE_LAYERS
layout(location = 3) in float aLayer;
out vec3 vUv;
#else
out vec2 vUv;
#endif
void main() {
#ifdef PICTURE_LAYERS
    vUv = vec3(aUv, aLayer);
#else
    vUv = aUv;
#endif
    gl_Position = uLightViewProjection * vec4(aPosition, 1.0);
}
)";

const std::string_view kShadowQuadFragment = R"(
#ifdef PICTURE_LAYERS
in vec3 vUv;
uniform mediump sampler2DArray uTexture;
#else
in vec2 vUv;
uniform sampler2D uTexture;
#endif
void main() {
    if (texture(uTexture, vUv).a < 0.5) discard;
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

// With PICTURE_LAYERS defined the quads' pictures are the layers of one texture array (the
// faces' atlas), the layer riding in each vertex.
const std::string_view kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
#ifdef PICTURE_LAYERS
layout(location = 3) in float aLayer;
out vec3 vUv;
#else
out vec2 vUv;
#endif
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uFogColour;
uniform int uSilhouette;
uniform int uAdditive;
uniform float uAlphaCut;
out vec4 vColour;
out float vFog;
flat out vec3 vFogColour;
flat out int vSilhouette;
flat out int vAdditive;
flat out float vAlphaCut;
)" NB_FOG_FUNCTION R"(
void main() {
    vec4 eye = uView * vec4(aPosition, 1.0);
#ifdef PICTURE_LAYERS
    vUv = vec3(aUv, aLayer);
#else
    vUv = aUv;
#endif
    vColour = aColour;
    vFog = FogAmount(length(eye.xyz));
    vFogColour = uFogColour;
    vSilhouette = uSilhouette;
    vAdditive = uAdditive;
    vAlphaCut = uAlphaCut;
    gl_Position = uProjection * eye;
}
)";

const std::string_view kQuadFragment = R"(
#ifdef PICTURE_LAYERS
in vec3 vUv;
uniform mediump sampler2DArray uTexture;
#else
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vColour;
in float vFog;
flat in vec3 vFogColour;
flat in int vSilhouette;
flat in int vAdditive;
flat in float vAlphaCut;
layout(location = 0) out vec4 fragColour;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (vSilhouette == 1) {
        if (texel.a < 0.5) discard;
        fragColour = vColour;
        return;
    }
    vec4 colour = texel * vColour;
    if (colour.a < vAlphaCut) discard;
    colour.rgb = vAdditive == 1 ? colour.rgb * (1.0 - vFog) : mix(colour.rgb, vFogColour, vFog);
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
// glow around the sun. It covers the part of the screen above the horizon, a fan of up to five
// corners; below, the clear's horizon colour stands. Each corner's ray comes from the inverse
// view-projection; the ray (not yet normalised) is linear across the screen, so it is
// interpolated, and so is its dot with the sun's direction.
const std::string_view kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform vec2 uCorners[5];
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
out vec3 vRay;
out float vSunward;
flat out vec3 vZenith;
flat out vec3 vHorizon;
flat out vec3 vSunColour;
void main() {
    vec2 ndc = uCorners[gl_VertexID];
    vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vRay = farPoint.xyz - uCamera * farPoint.w;
    vSunward = dot(vRay, -uSunDirection);
    vZenith = uZenith;
    vHorizon = uHorizon;
    vSunColour = uSunColour;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const std::string_view kSkyFragment = R"(
in vec3 vRay;
in float vSunward;
flat in vec3 vZenith;
flat in vec3 vHorizon;
flat in vec3 vSunColour;
layout(location = 0) out vec4 fragColour;
void main() {
    float inverseLength = inversesqrt(dot(vRay, vRay));
    float height = clamp(vRay.y * inverseLength, 0.0, 1.0);
    vec3 sky = mix(vHorizon, vZenith, sqrt(height));
    // pow(sun, 12) and pow(sun, 400) by squaring: exp and log cost a software rasteriser
    // more than the rest of the sky together.
    float s1 = max(vSunward * inverseLength, 0.0);
    float s2 = s1 * s1;
    float s4 = s2 * s2;
    float s8 = s4 * s4;
    float s16 = s8 * s8;
    float s32 = s16 * s16;
    float s64 = s32 * s32;
    float s128 = s64 * s64;
    sky += vSunColour * (0.25 * s8 * s4 + 0.6 * s128 * s128 * s128 * s16);
    fragColour = vec4(sky, 1.0);
}
)";

#undef NB_FOG_FUNCTION

}  // namespace engine::shaders
