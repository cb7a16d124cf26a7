#pragma once
// A box volume of a map (a spawn zone): its size on each local axis, around its object.
#include "engine/core/Component.h"

class BoxZone : public engine::Component {
public:
    BoxZone() = default;
    explicit BoxZone(engine::Vec3 size) : Size(size) {}
    engine::Vec3 Size{1.f};
};
