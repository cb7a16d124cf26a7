#pragma once
// Sets of physics layers (0..31) as bits, the way queries and the collision matrix take them.
#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

// The mask holding one layer; layers outside 0..31 give an empty mask.
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

}  // namespace engine
