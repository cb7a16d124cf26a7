#pragma once
// A pickup lying on the map; its kinds are `LootType`.
#include "engine/core/Component.h"
#include "game/data/LootType.h"

class Loot : public engine::Component {
public:
    using Type = LootType;

    Loot() = default;
    explicit Loot(Type type) : _type(type) {}
    Type MyType() const { return _type; }

private:
    Type _type = Type::None;
};
