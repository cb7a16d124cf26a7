#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/Mipmaps.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

// One channel's value per texel, the other three zero.
Pixels Red(std::initializer_list<std::uint8_t> values) {
    Pixels rgba;
    for (std::uint8_t v : values) rgba.insert(rgba.end(), {v, 0, 0, 0});
    return rgba;
}

TEST(Mipmaps, EachTexelIsTheRoundedMeanOfTheTwoByTwoAboveIt) {
    // 13 / 4 rounds down to 3, 655 / 4 up to 164.
    const Pixels top = Red({0, 10, 200, 255,  //
                            1, 2, 100, 100});
    EXPECT_EQ(engine::Mipmaps::Half(top.data(), 4, 2), Red({3, 164}));
}

TEST(Mipmaps, OddSidesRepeatTheirLastRowOrColumnAndNoSideGoesBelowOne) {
    struct Case {
        int width, height;
        Pixels top, below;
    };
    const Case cases[] = {
        {3, 1, Red({10, 20, 90}), Red({15})},  // 3×1 → 1×1: the last column dropped
        {1, 3, Red({10, 20, 90}), Red({15})},  // 1×3 → 1×1, as the GL sizes it
        {1, 1, Red({77}), Red({77})},          // the last level stays one texel
        {2, 1, Red({0, 3}), Red({2})},         // 1.5 rounds up
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Mipmaps::Half(c.top.data(), c.width, c.height), c.below)
            << c.width << "x" << c.height;
}

// The chain a decoding worker hands to the upload must be the one the upload would build.
TEST(Mipmaps, TheLevelsBelowRunDownToOneTexelEachHalvingTheOneAbove) {
    const Pixels top = Red({0, 10, 200, 255, 1, 2, 100, 100, 9, 9, 9, 9, 40, 50, 60, 70,  //
                            0, 10, 200, 255, 1, 2, 100, 100, 9, 9, 9, 9, 40, 50, 60, 70});
    const engine::Mipmaps::Levels levels = engine::Mipmaps::Below(top.data(), 8, 4);
    ASSERT_EQ(levels.size(), 3u);  // 4×2, 2×1, 1×1
    EXPECT_EQ(levels[0], engine::Mipmaps::Half(top.data(), 8, 4));
    EXPECT_EQ(levels[1], engine::Mipmaps::Half(levels[0].data(), 4, 2));
    EXPECT_EQ(levels[2], engine::Mipmaps::Half(levels[1].data(), 2, 1));
    EXPECT_TRUE(engine::Mipmaps::Below(Red({5}).data(), 1, 1).empty());
}

}  // namespace
