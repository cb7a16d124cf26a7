#pragma once
// Base of everything the renderer draws. Each frame, for each camera that sees the object's
// layer, the renderer calls Submit on every visible, enabled renderable of an active object.
#include "engine/core/Component.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Renderable : public Component {
public:
    Renderable() { ListAs<Renderable>(); }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Adds this frame's geometry to the camera's queue; runs inside the renderer's Present.
    virtual void Submit(RenderQueue& queue) const = 0;
    // Solid things (meshes, pictures) are also submitted to the sun's depth map, from the sun.
    virtual bool CastsShadow() const { return false; }

private:
    bool visible_ = true;
};

}  // namespace engine
