#pragma once
// A view of the scene. The renderer draws every enabled camera each frame in ascending depth,
// so a depth-only camera of higher depth (the first-person weapon) draws over the world.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Scene;

enum class ClearFlags { SkyColour, DepthOnly, Nothing };

class Camera : public Component {
public:
    Camera() { ListAs<Camera>(); }

    // Vertical field of view in degrees.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClip() const { return near_; }
    void SetNearClip(float metres) { near_ = metres; }
    float FarClip() const { return far_; }
    void SetFarClip(float metres) { far_ = metres; }
    ClearFlags Clear() const { return clear_; }
    void SetClear(ClearFlags flags) { clear_ = flags; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool Sees(int layer) const { return (cullingMask_ >> layer) & 1u; }

    // Engine space to OpenGL view space: the inverse of the camera's pose, then z mirrored.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    // The enabled camera tagged "MainCamera", else the enabled one of lowest depth; null if none.
    static Camera* Main(const Scene& scene);

private:
    float fieldOfView_ = 60.f;
    float near_ = 0.3f;
    float far_ = 1000.f;
    ClearFlags clear_ = ClearFlags::SkyColour;
    float depth_ = 0.f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
};

}  // namespace engine
