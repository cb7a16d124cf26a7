#pragma once
// Shuffling with the game's one random generator.
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Tovrin::Tools {

struct ArrayTools {
    // Each position i takes a uniform pick among positions i and after; 0 or 1 elements stay.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i + 1 < count; ++i)
            std::swap(list[i], list[engine::Random::Range(i, count)]);
    }
};

}  // namespace Tovrin::Tools
