#pragma once
// Where the sun's depth map lies for a camera: an orthographic box looking down the sunlight
// that holds the camera's view out to a distance. The box is as wide as the sphere round that
// slice of the view, so it keeps its size as the camera turns, and its centre moves in whole
// texels of the map, so the shadows' edges stand still instead of crawling as the camera moves.
#include "engine/core/Math.h"

namespace engine {

struct SunShadow {
    Mat4 viewProjection{1.f};           // world to the map's clip space
    Vec3 eye{0.f};                      // far up the sunlight: the point billboards turn to face
    Quat rotation{1.f, 0.f, 0.f, 0.f};  // looking down the sunlight
    float radius = 0.f;                 // half the box's width, metres

    struct View {
        Vec3 position{0.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
        float tanHalfFov = 0.57735f;  // vertical
        float aspect = 16.f / 9.f;
        float nearClip = 0.3f;
    };
    // `distance` is how far from the camera shadows are drawn; `sunDirection` the way the light
    // travels; `mapSize` the map's texels a side.
    static SunShadow Fit(const View& view, float distance, Vec3 sunDirection, int mapSize);
};

}  // namespace engine
