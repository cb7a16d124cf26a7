/*
 * Derives a camera's view and projection matrices from its transform and lens settings, and picks
 * a scene's main camera.
 */
#include "engine/render/Camera.h"

#include "engine/core/Scene.h"

namespace engine {

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Scale is left out, so scaling the object does not distort the view.
    const Mat4 pose = glm::translate(Mat4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView_), aspect, near_, far_);
}

Camera* Camera::Main(const Scene& scene) {
    Camera* best = nullptr;
    for (Camera* camera : scene.Enabled<Camera>()) {
        if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
        // Strictly less, so the first listed wins a tie.
        if (!best || camera->Depth() < best->Depth()) best = camera;
    }
    return best;
}

}  // namespace engine
