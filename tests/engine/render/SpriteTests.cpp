#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

struct GrowthCase {
    float distance;
    float height;  // drawn, metres
};

class SpriteGrowth : public ::testing::TestWithParam<GrowthCase> {};

// A 3 m face kept to at least 5 % of the picture's height with a 60-degree lens: its own size
// until 3 / (2 d tan 30) falls below 5 %, about 52 m away, then it grows with distance.
TEST_P(SpriteGrowth, AFarFaceGrowsToItsLeastScreenHeightStandingOnItsBottomEdge) {
    Scene scene;
    GameObject* bot = scene.CreateObject("Nextbot");
    bot->GetTransform().SetPosition({0.f, 1.5f, GetParam().distance});
    auto* face = bot->AddComponent<SpriteRenderer>(Texture::FromPixels(1, 1, {9, 9, 9, 255}));
    face->SetSize({3.f, 3.f});
    face->SetMinScreenHeight(0.05f);
    RenderQueue queue;
    queue.Begin({}, nullptr, nullptr);  // the camera at the origin looking along +Z
    face->Submit(queue);
    queue.Finish();
    ASSERT_EQ(queue.QuadVertices().size(), 4u);
    float bottom = 1e9f, top = -1e9f;
    for (const QuadVertex& v : queue.QuadVertices()) {
        bottom = std::min(bottom, v.position.y);
        top = std::max(top, v.position.y);
    }
    EXPECT_NEAR(top - bottom, GetParam().height, 1e-3f);
    EXPECT_NEAR(bottom, 0.f, 1e-4f);  // still on the ground
}

INSTANTIATE_TEST_SUITE_P(Distances, SpriteGrowth,
                         ::testing::Values(GrowthCase{10.f, 3.f}, GrowthCase{50.f, 3.f},
                                           GrowthCase{100.f, 0.05f * 200.f * 0.57735f},
                                           GrowthCase{200.f, 0.05f * 400.f * 0.57735f}));

}  // namespace
}  // namespace engine
