#include "engine/render/Billboard.h"

namespace engine {
namespace {

Vec3 Flat(Vec3 v) {
    return {v.x, 0.f, v.z};
}

}  // namespace

Quat Billboard::Facing(BillboardMode mode, Vec3 position, Quat ownRotation, Vec3 cameraPosition,
                       Quat cameraRotation) {
    Vec3 away = position - cameraPosition;
    switch (mode) {
        case BillboardMode::None:
            return ownRotation;
        case BillboardMode::FaceCamera:
            if (glm::dot(away, away) < 1e-10f) return cameraRotation;
            return LookRotation(away, cameraRotation * kUp);
        case BillboardMode::UpAxis:
            away.y = 0.f;
            if (glm::dot(away, away) < 1e-10f) {
                // Straight above or below: turn with the camera's heading instead, which is
                // its top edge when it looks straight down.
                away = Flat(cameraRotation * kForward);
                if (glm::dot(away, away) < 1e-6f) away = Flat(cameraRotation * kUp);
                if (glm::dot(away, away) < 1e-6f) return ownRotation;
            }
            return LookRotation(away, kUp);
    }
    return ownRotation;
}

}  // namespace engine
