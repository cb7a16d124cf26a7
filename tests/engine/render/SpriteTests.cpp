#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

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

struct NameCase {
    float distance;
    float bodyScale;  // a stronger nextbot is drawn larger
    bool lifted;      // the label's own point would be covered
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.distance << " m, body x" << c.bodyScale;
}

class NameOverGrowingFace : public ::testing::TestWithParam<NameCase> {};

// A 3 m face on a scaled body with its name at 3.4 m, seen from eye height: wherever the face
// grows or stands taller than the name's own point, the name goes up with it, a fifth of its
// line clear of the top edge; elsewhere it stays where it is.
TEST_P(NameOverGrowingFace, TheNameStandsClearAboveTheFacesDrawnTop) {
    const NameCase& c = GetParam();
    Scene scene;
    GameObject* bot = scene.CreateObject("Nextbot");
    bot->GetTransform().SetPosition({0.f, 0.f, c.distance});
    GameObject* body = scene.CreateObject("Body", bot);
    body->GetTransform().SetLocalScale(Vec3(c.bodyScale));
    GameObject* picture = scene.CreateObject("Preview", body);
    picture->GetTransform().SetLocalPosition({0.f, 1.5f, 0.f});
    auto* face = picture->AddComponent<SpriteRenderer>(Texture::FromPixels(1, 1, {9, 9, 9, 255}));
    face->SetSize({3.f, 3.f});
    face->SetMode(BillboardMode::FaceCamera);
    face->SetMinScreenHeight(0.05f);
    GameObject* name = scene.CreateObject("Nickname", bot);
    name->GetTransform().SetLocalPosition({0.f, 3.4f, 0.f});
    auto* label = name->AddComponent<TextLabel>("Name");
    label->SetSize(0.35f);
    label->SetScreenHeight(0.026f, 0.042f);
    label->StandAbove(face);

    ViewPoint view;
    view.position = {0.f, 1.7f, 0.f};
    const SpriteRenderer::Placement drawn = face->PlacedFor(view);
    const float top = (drawn.centre + drawn.halfUp).y;
    const Vec3 point = label->PointFor(view);
    const float line = label->HeightAt(glm::distance(point, view.position), view.tanHalfFov);
    if (c.lifted) {
        EXPECT_NEAR(point.y - top, 0.2f * line, 0.02f * line);
    } else {
        EXPECT_EQ(point, name->GetTransform().Position());
        EXPECT_GT(point.y - top, 0.2f * line);
    }
    // Without a face to stand above, or with it hidden, the label keeps its own point.
    picture->SetActive(false);
    EXPECT_EQ(label->PointFor(view), name->GetTransform().Position());
}

INSTANTIATE_TEST_SUITE_P(Distances, NameOverGrowingFace,
                         ::testing::Values(NameCase{8.f, 1.f, false}, NameCase{30.f, 1.f, false},
                                           NameCase{8.f, 1.27f, true}, NameCase{52.f, 1.f, false},
                                           NameCase{52.f, 1.1f, true}, NameCase{58.f, 1.f, true},
                                           NameCase{65.f, 1.f, true}, NameCase{120.f, 1.f, true}),
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                             const NameCase& c = info.param;
                             return std::to_string(static_cast<int>(c.distance)) + "m_scale" +
                                    std::to_string(static_cast<int>(c.bodyScale * 100.f + 0.5f));
                         });

}  // namespace
}  // namespace engine
