#pragma once
// Facing maths for pictures and labels that turn towards the camera. A facing rotation keeps
// the picture's right and up axes on screen the right way round: its forward axis points away
// from the camera, so the picture's front is what the camera sees.
#include "engine/core/Math.h"

namespace engine {

enum class BillboardMode {
    None,        // keeps the object's own rotation
    FaceCamera,  // turns fully towards the camera
    UpAxis,      // turns about the world up axis only, staying upright
};

class Billboard {
public:
    static Quat Facing(BillboardMode mode, Vec3 position, Quat ownRotation, Vec3 cameraPosition,
                       Quat cameraRotation);
};

}  // namespace engine
