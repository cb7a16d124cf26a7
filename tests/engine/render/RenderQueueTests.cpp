/*
 * Fills a render queue with quads and mesh instances at known depths, then checks the order they
 * are drawn in and how they are grouped into runs and batches. The fixture begins the queue before
 * each test; a test adds its items, finishes the queue and only then reads the results. The camera
 * is at the origin looking along +Z, so an item's z is also its distance.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderQueue.h"

namespace engine {
namespace {

class RenderQueueTest : public ::testing::Test {
protected:
    void SetUp() override { queue.Begin({}, nullptr, nullptr); }
    // Without `sortFrom` a quad is sorted by its own place; with it, by the point given, which
    // several quads can share.
    void Add(QuadPass pass, const Texture& texture, float z, std::optional<Vec3> sortFrom = {}) {
        queue.AddQuad(pass, texture, {0.f, 0.f, z}, kRight, kUp, {0.f, 0.f, 1.f, 1.f}, Vec4(z),
                      sortFrom);
    }
    // The z of each quad in drawing order.
    std::vector<float> Order() const {
        std::vector<float> order;
        const auto& v = queue.QuadVertices();
        // A quad spans right and up only, so its four corners share one z and the first of each
        // four is enough.
        for (std::size_t i = 0; i < v.size(); i += 4) order.push_back(v[i].position.z);
        return order;
    }

    RenderQueue queue;
    std::shared_ptr<Texture> a = Texture::FromPixels(1, 1, {1, 1, 1, 1});
    std::shared_ptr<Texture> b = Texture::FromPixels(1, 1, {2, 2, 2, 2});
};

TEST_F(RenderQueueTest, BlendedQuadsDrawFarToNear) {
    Add(QuadPass::Blended, *a, 3.f);
    Add(QuadPass::Blended, *a, 9.f);
    Add(QuadPass::Blended, *a, 5.f);
    queue.Finish();
    // The quads arrive as 3, 9, 5, so neither arrival order nor its reverse would pass. Sharing
    // one texture and pass, they still fit in one run.
    EXPECT_EQ(Order(), (std::vector<float>{9.f, 5.f, 3.f}));
    ASSERT_EQ(queue.Runs().size(), 1u);
    EXPECT_EQ(queue.Runs()[0].quadCount, 3);
}

TEST_F(RenderQueueTest, QuadsSortedFromOnePointKeepTheOrderTheyCameIn) {
    const Vec3 label{0.f, 0.f, 4.f};
    // Both label quads count as 4 m away, so they tie and stay in arrival order. The third has no
    // shared point, counts as 10 m away and goes first.
    Add(QuadPass::Text, *a, 4.2f, label);
    Add(QuadPass::Text, *a, 3.8f, label);
    Add(QuadPass::Text, *a, 10.f);
    queue.Finish();
    EXPECT_EQ(Order(), (std::vector<float>{10.f, 4.2f, 3.8f}));
}

TEST_F(RenderQueueTest, PicturesGroupByTextureIntoOneRunEach) {
    // The textures alternate, so arrival order would need six runs; grouping by texture brings
    // that down to two.
    for (int i = 0; i < 6; ++i) Add(QuadPass::Cutout, i % 2 ? *a : *b, static_cast<float>(i));
    queue.Finish();
    EXPECT_EQ(queue.Runs().size(), 2u);
}

TEST_F(RenderQueueTest, PassesDrawInTheirFixedOrder) {
    // Added in an order other than the drawing order. The texture is the same throughout, so it is
    // the change of pass alone that splits the runs.
    Add(QuadPass::Text, *a, 1.f);
    Add(QuadPass::Shadow, *a, 2.f);
    Add(QuadPass::Cutout, *a, 3.f);
    queue.Finish();
    ASSERT_EQ(queue.Runs().size(), 3u);
    EXPECT_EQ(queue.Runs()[0].pass, QuadPass::Cutout);
    EXPECT_EQ(queue.Runs()[1].pass, QuadPass::Shadow);
    EXPECT_EQ(queue.Runs()[2].pass, QuadPass::Text);
}

// Each material a batch of its own (tiling is part of a batch's key).
std::shared_ptr<const Material> Tiled(float tiling) {
    auto material = std::make_shared<Material>();
    material->tiling = Vec2(tiling);
    return material;
}

TEST_F(RenderQueueTest, OpaqueBatchesAndTheirInstancesDrawNearestFirst) {
    const auto box = Mesh::Box();
    const auto far = Tiled(1.f), near = Tiled(2.f), middle = Tiled(3.f), chunked = Tiled(4.f);
    const auto at = [](float z) { return glm::translate(Mat4(1.f), Vec3(0.f, 0.f, z)); };
    // The farther instance goes in first, so the check at the end fails if instances merely keep
    // their arrival order.
    queue.AddInstance(*box, 0, *far, at(20.f), Vec4(1.f));
    queue.AddInstance(*box, 0, *far, at(9.f), Vec4(1.f));
    queue.AddInstance(*box, 0, *near, at(3.f), Vec4(1.f));
    queue.AddInstance(*box, 0, *middle, at(6.f), Vec4(1.f));
    // A map's chunks in view, the nearest 4.5 m off: their own order stays.
    queue.AddInstance(*box, 0, *chunked, at(0.f), Vec4(1.f), {{24, 12}, {0, 12}}, 4.5f);
    queue.Finish();
    const auto& batches = queue.Batches();
    ASSERT_EQ(batches.size(), 4u);
    // A batch's distance is that of its nearest instance's centre less the bounding radius, while
    // a distance passed in, such as the chunks' 4.5, is used as it stands. The chunks therefore
    // come before the middle box only while the radius is under 1.5.
    const float radius = box->BoundsRadius();
    const std::vector<std::pair<const Material*, float>> expected = {{near.get(), 3.f - radius},
                                                                     {chunked.get(), 4.5f},
                                                                     {middle.get(), 6.f - radius},
                                                                     {far.get(), 9.f - radius}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(batches[i].material, expected[i].first) << i;
        EXPECT_NEAR(batches[i].distance, expected[i].second, 1e-4f) << i;
    }
    // This range was passed first although its index is the higher one, so ranges are not sorted
    // by index.
    EXPECT_EQ(batches[1].ranges.front().firstIndex, 24);
    ASSERT_EQ(batches[3].instances.size(), 2u);
    // Column 3 of a glm matrix holds the translation, so this is the z given to `at`.
    EXPECT_FLOAT_EQ(batches[3].instances[0].model[3].z, 9.f);
    EXPECT_FLOAT_EQ(batches[3].instances[1].model[3].z, 20.f);
}

}  // namespace
}  // namespace engine
