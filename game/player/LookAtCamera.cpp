/*
 * Turns the object towards the main camera in LateUpdate, and leaves its rotation alone when there
 * is no camera.
 */
#include "game/player/LookAtCamera.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

void LookAtCamera::LateUpdate() {
    if (const engine::Camera* camera = engine::Camera::Main(GetScene()))
        GetTransform().LookAt(camera->GetTransform().Position());
}
