/*
 * Builds small scenes in a RenderWorld, runs frames and checks the counters the renderer keeps
 * (draw calls, mesh instances, quads, cameras) rather than any pixels. Most tests spawn objects,
 * call Draw to run one frame, then compare the counts with sums worked out by hand, where the
 * sky's own call is kept apart as kSky. Settings, quality and cameras live in the test's world and
 * last from one Draw to the next, so several tests change one thing and draw again. The label
 * tests at the end draw nothing and ask a TextLabel directly for its height and opacity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderWorld.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace engine {
namespace {

// Makes a new Material on each call, so two calls with equal colours still give two separate
// objects. Tests that want one shared material keep the pointer and pass it around.
std::shared_ptr<const Material> Paint(Vec4 colour) {
    auto material = std::make_shared<Material>();
    material->colour = colour;
    return material;
}

// Every camera that clears to the sky draws it first, in one call.
constexpr int kSky = 1;

// Googletest builds a fresh fixture for each test and each parameter, so objects, settings and
// frame history never carry over from one to another.
class BatchingTest : public ::testing::Test {
protected:
    // Returns the renderer, not the object, so that a test can go on to hide, tint or re-skin it;
    // the object is reached through GetGameObject.
    MeshRenderer* Prop(Vec3 at, std::shared_ptr<const Mesh> mesh,
                       std::shared_ptr<const Material> material) {
        return world.Spawn("Prop", at)
            ->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    // Advances the scene by one 20 ms frame and hands back the renderer's counters by reference.
    // Tests that keep the reference read it before they draw again.
    const RenderStats& Draw() {
        world.scene.Frame(0.02f);
        return world.renderer.Stats();
    }

    RenderWorld world{RenderBackend::Null};
};

struct BatchCase {
    const char* name;
    int renderers;
    int meshes;
    int materials;
    // With own textures each material gets a separate Texture object even though the pixels are
    // equal, so the expected counts depend on which texture object is used, not on its contents.
    bool ownTextures;  // else the materials differ only in colour
    // Leaves out the sky; the test adds kSky itself.
    int expectedDrawCalls;
};

class SharedMeshesAndMaterials : public BatchingTest,
                                 public ::testing::WithParamInterface<BatchCase> {};

// Colour alone does not split a batch, a texture does. Sixty renderers of three meshes therefore
// take 3 calls with two colours, but 3 x 2 = 6 calls with two textures.
TEST_P(SharedMeshesAndMaterials, DrawOneInstancedCallPerPair) {
    const BatchCase& c = GetParam();
    const std::vector<std::shared_ptr<const Mesh>> meshes{Mesh::Box(), Mesh::Sphere(),
                                                          Mesh::Cylinder()};
    std::vector<std::shared_ptr<const Material>> materials;
    for (int m = 0; m < c.materials; ++m) {
        auto material = std::make_shared<Material>();
        material->colour = {0.1f * m, 0.5f, 0.5f, 1.f};
        if (c.ownTextures) material->texture = Texture::FromPixels(1, 1, {255, 255, 255, 255});
        materials.push_back(std::move(material));
    }
    // The material index moves on only after a full round of meshes, so every pair turns up: with
    // 3 meshes and 2 materials, i = 0 to 2 take material 0 and i = 3 to 5 take material 1. Using i
    // % materials would tie the two together whenever the counts share a factor. The props stand
    // in a row straight ahead of the camera, so none is culled and the instance count equals the
    // renderer count.
    for (int i = 0; i < c.renderers; ++i)
        Prop({0.f, 0.f, static_cast<float>(i)}, meshes[i % c.meshes],
             materials[(i / c.meshes) % c.materials]);
    const RenderStats& stats = Draw();
    EXPECT_EQ(stats.drawCalls, kSky + c.expectedDrawCalls);
    EXPECT_EQ(stats.meshInstances, c.renderers);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SharedMeshesAndMaterials,
                         ::testing::Values(BatchCase{"OneBox", 1, 1, 1, false, 1},
                                           BatchCase{"HundredBoxes", 100, 1, 1, false, 1},
                                           BatchCase{"TwoColours", 40, 1, 2, false, 1},
                                           BatchCase{"TwoTextures", 40, 1, 2, true, 2},
                                           BatchCase{"ThreeMeshesTwoColours", 60, 3, 2, false, 3},
                                           BatchCase{"ThreeMeshesTwoTextures", 60, 3, 2, true, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchingTest, EachSubMeshDrawsInItsOwnSlotsMaterial) {
    // The last value of each part is its material slot: the box uses skin[0] and the cylinder
    // skin[1].
    const auto model = Mesh::Compose(
        {{Mesh::Box(), Mat4(1.f), Vec4(1.f), 0}, {Mesh::Cylinder(), Mat4(1.f), Vec4(1.f), 1}});
    const MeshRenderer::MaterialList skin{Paint({1.f, 0.f, 0.f, 1.f}), Paint({0.f, 0.f, 1.f, 1.f})};
    for (int i = 0; i < 5; ++i)
        world.Spawn("Gun", {0.f, 0.f, 2.f + i})->AddComponent<MeshRenderer>(model, skin);
    const RenderStats& stats = Draw();
    // Five guns of two sub-meshes make 10 instances, gathered into one call for each sub-mesh.
    EXPECT_EQ(stats.drawCalls, kSky + 2);
    EXPECT_EQ(stats.meshInstances, 10);
}

TEST_F(BatchingTest, ASubMeshWithoutAMaterialIsNotDrawn) {
    const auto model = Mesh::Compose(
        {{Mesh::Box(), Mat4(1.f), Vec4(1.f), 0}, {Mesh::Cylinder(), Mat4(1.f), Vec4(1.f), 1}});
    // One material for a model with two slots: slot 1 is past the end of the list, so only the box
    // is drawn.
    MeshRenderer* gun = Prop({0.f, 0.f, 2.f}, model, Paint(Vec4(1.f)));
    EXPECT_EQ(Draw().meshInstances, 1);
    // A null entry counts as missing too. Now slot 0 is skipped and the cylinder in slot 1 is
    // drawn, so the gap does not shift the later materials.
    gun->SetMaterials({nullptr, Paint(Vec4(1.f))});
    EXPECT_EQ(Draw().meshInstances, 1);
    gun->SetMaterials({});
    EXPECT_EQ(Draw().meshInstances, 0);
}

// Hides one box by each of the three switches (renderer visibility, component enabled, object
// active) and leaves a fourth untouched, so exactly one instance must remain.
TEST_F(BatchingTest, LeavesOutHiddenDisabledAndInactiveRenderers) {
    const auto material = Paint(Vec4(1.f));
    Prop({}, Mesh::Box(), material)->SetVisible(false);
    Prop({}, Mesh::Box(), material)->SetEnabled(false);
    Prop({}, Mesh::Box(), material)->GetGameObject().SetActive(false);
    Prop({}, Mesh::Box(), material);
    EXPECT_EQ(Draw().meshInstances, 1);
}

struct CullCase {
    const char* name;
    Vec3 position;
    bool drawn;
};

// The edge case tells a test of the whole box from a test of its centre: x = 6 lies outside the
// 5.8 limit, yet the box reaches back into view and must be drawn. At z = -8 the box is 3 m behind
// the camera.
class ViewVolume : public BatchingTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(ViewVolume, LeavesOutMeshesTheCameraCannotSee) {
    Prop(GetParam().position, Mesh::Box(), Paint(Vec4(1.f)));
    EXPECT_EQ(Draw().meshInstances, GetParam().drawn ? 1 : 0);
}

// The camera sits at z = -5 looking along +Z with a 60 degree view: at z = 5 it sees |x| < 5.8.
INSTANTIATE_TEST_SUITE_P(Placements, ViewVolume,
                         ::testing::Values(CullCase{"Ahead", {0.f, 0.f, 5.f}, true},
                                           CullCase{"Behind", {0.f, 0.f, -8.f}, false},
                                           CullCase{"FarToTheSide", {20.f, 0.f, 5.f}, false},
                                           CullCase{"StraddlingTheEdge", {6.f, 0.f, 5.f}, true},
                                           CullCase{"BeyondTheFarClip", {0.f, 0.f, 2000.f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Past linear fog's end everything is the fog's colour: the far clip stops there.
TEST_F(BatchingTest, MeshesPastTheEndOfLinearFogAreLeftOut) {
    // Seen from the camera at z = -5 the boxes are about 35 m and 65 m away, one on each side of
    // the fog end of 50 m set below.
    const auto material = Paint(Vec4(1.f));
    Prop({0.f, 0.f, 30.f}, Mesh::Box(), material);
    Prop({0.f, 0.f, 60.f}, Mesh::Box(), material);
    EXPECT_EQ(Draw().meshInstances, 2);
    world.renderer.Settings().fogMode = FogMode::Linear;
    world.renderer.Settings().fogStart = 10.f;
    world.renderer.Settings().fogEnd = 50.f;
    EXPECT_EQ(Draw().meshInstances, 1);
    // Exponential fog only approaches its full colour and has no end distance, so the fogEnd still
    // set to 50 must no longer cut anything off.
    world.renderer.Settings().fogMode = FogMode::Exponential;
    EXPECT_EQ(Draw().meshInstances, 2);
}

TEST_F(BatchingTest, ACameraDrawsOnlyTheLayersInItsCullingMask) {
    const auto material = Paint(Vec4(1.f));
    Prop({}, Mesh::Box(), material);
    Prop({}, Mesh::Box(), material)->GetGameObject().SetLayer(8);
    // Bit n of the mask stands for layer n. Clearing bit 8 drops the second box and keeps the
    // first, which stays on its default layer.
    world.camera->SetCullingMask(~(1u << 8));
    EXPECT_EQ(Draw().meshInstances, 1);
}

TEST_F(BatchingTest, AWeaponCameraDrawsItsOwnLayerOverTheWorld) {
    constexpr int kWeaponLayer = 9;
    const auto material = Paint(Vec4(1.f));
    Prop({}, Mesh::Box(), material);
    Prop({}, Mesh::Box(), material)->GetGameObject().SetLayer(kWeaponLayer);
    // The two masks are complements, so each box is drawn by exactly one camera; an overlap would
    // count a box twice.
    world.camera->SetCullingMask(~(1u << kWeaponLayer));
    Camera* weapon = world.scene.CreateObject("WeaponCamera")->AddComponent<Camera>();
    weapon->SetDepth(1.f);
    // Clearing depth alone keeps the picture drawn beneath and draws no second sky.
    weapon->SetClear(ClearFlags::DepthOnly);
    weapon->SetCullingMask(1u << kWeaponLayer);
    const RenderStats& stats = Draw();
    EXPECT_EQ(stats.cameras, 2);
    EXPECT_EQ(stats.meshInstances, 2);
    // Both boxes share a mesh and a material but are seen by different cameras, and batches do not
    // span cameras: one call in each view, plus one sky.
    EXPECT_EQ(stats.drawCalls, kSky + 2);
}

TEST_F(BatchingTest, ACameraThatClearsToTheSkyHidesEveryCameraBeneathItAndIsTheOnlyOneDrawn) {
    Prop({}, Mesh::Box(), Paint(Vec4(1.f)));
    Camera* weapon = world.scene.CreateObject("WeaponCamera")->AddComponent<Camera>();
    weapon->SetDepth(1.f);
    weapon->SetClear(ClearFlags::DepthOnly);
    // Keeps the default clear, which is the sky. At depth 20 it comes after both other cameras and
    // paints over all they would have drawn, so they are skipped and only one camera is counted.
    Camera* spectator = world.scene.CreateObject("SpectatorCamera")->AddComponent<Camera>();
    spectator->SetDepth(20.f);
    const RenderStats& stats = Draw();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_EQ(stats.meshInstances, 1);
    EXPECT_EQ(stats.drawCalls, kSky + 1);
}

TEST_F(BatchingTest, SpritesSharingAPictureAndShadowsDrawInOneCallEach) {
    // A 2 x 2 picture of four bytes per pixel takes 16 bytes.
    const auto face = Texture::FromPixels(2, 2, std::vector<std::uint8_t>(16, 200));
    for (int i = 0; i < 10; ++i) {
        GameObject* bot = world.Spawn("Nextbot", {static_cast<float>(i), 0.f, 3.f});
        bot->AddComponent<SpriteRenderer>(face);
        bot->AddComponent<BlobShadow>();
    }
    const RenderStats& stats = Draw();
    // Ten faces and ten shadows make 20 quads. The faces share one call and the shadows another.
    EXPECT_EQ(stats.quads, 20);
    EXPECT_EQ(stats.drawCalls, kSky + 2);
}

// Faces of different pictures share the atlas: one call in the view and one in the sun's map.
TEST_F(BatchingTest, SpritesOfDifferentPicturesDrawInOneCallEvenFromTheSun) {
    // The six pictures are separate textures of the same size, which is what lets them share the
    // atlas. The grey values run from 0 to 200, so the cast to a byte loses nothing.
    for (int i = 0; i < 6; ++i)
        world.Spawn("Nextbot", {static_cast<float>(i), 0.f, 3.f})
            ->AddComponent<SpriteRenderer>(Texture::FromPixels(
                2, 2, std::vector<std::uint8_t>(16, static_cast<std::uint8_t>(40 * i))));
    EXPECT_EQ(Draw().drawCalls, kSky + 1);
    world.Spawn("Odd", {0.f, 1.f, 3.f})
        ->AddComponent<SpriteRenderer>(Texture::FromPixels(1, 1, {255, 0, 0, 255}));
    EXPECT_EQ(Draw().drawCalls, kSky + 2);  // another size draws with its own texture
    world.Spawn("Sun", {})->AddComponent<Light>()->GetTransform().SetRotation(
        LookRotation(glm::normalize(Vec3(0.3f, -1.f, 0.2f))));
    RenderQuality quality;
    quality.shadowMapSize = 512;
    world.renderer.SetQuality(quality);
    // Two calls in the view, the atlas run and the odd-sized picture, and the same two again into
    // the sun's map.
    EXPECT_EQ(Draw().drawCalls, kSky + 2 + 2);
}

TEST_F(BatchingTest, ASpriteWithoutAPictureDrawsNothing) {
    // A file that cannot be loaded must leave the sprite without a quad, not with a blank one, and
    // must not stop the frame.
    world.Spawn("Nextbot", {0.f, 0.f, 3.f})
        ->AddComponent<SpriteRenderer>(Texture::FromFile("/nonexistent/face.png"));
    EXPECT_EQ(Draw().quads, 0);
}

// Puts a bound on the cost of a full scene. The instance count is exact, while the call count is
// only an upper limit, so batching may change a little without breaking the test.
TEST_F(BatchingTest, AMatchOfTwentyOneParticipantsAndAHundredPropsTakesAFewDozenCalls) {
    const std::vector<std::shared_ptr<const Mesh>> meshes{
        Mesh::Box(), Mesh::Cylinder(), Mesh::Sphere(), Mesh::Plane(), Mesh::Capsule()};
    std::vector<std::shared_ptr<const Material>> materials;
    for (int m = 0; m < 4; ++m) materials.push_back(Paint({0.2f * m, 0.4f, 0.6f, 1.f}));
    // As 5 and 4 share no factor, i % 5 and i % 4 run through all 20 pairs of mesh and material,
    // five props each. i / 10 is a whole-number division that gives the row, so the rows stand at
    // z = 10, 13 and so on up to 37.
    for (int i = 0; i < 100; ++i)
        Prop({i % 10 - 5.f, 0.f, 10.f + i / 10 * 3.f}, meshes[i % 5], materials[i % 4]);
    const auto humanBody = Mesh::Capsule();
    const auto humanPaint = Paint({0.9f, 0.7f, 0.5f, 1.f});
    for (int i = 0; i < 15; ++i) {
        MeshRenderer* human = Prop({(i - 7) * 0.8f, 1.f, 8.f}, humanBody, humanPaint);
        // The tint belongs to the renderer, so fifteen differently coloured humans still share one
        // material.
        human->SetColour({1.f, 0.1f * i, 0.5f, 1.f});
        human->GetGameObject().AddComponent<BlobShadow>();
        human->GetGameObject().AddComponent<TextLabel>("Human", Vec4(1.f));
    }
    for (int i = 0; i < 6; ++i) {
        GameObject* bot = world.Spawn("Nextbot", {i * 2.f - 5.f, 2.f, 12.f});
        bot->AddComponent<SpriteRenderer>(Texture::FromPixels(1, 1, {255, 0, 0, 255}));
        bot->AddComponent<BlobShadow>();
        bot->AddComponent<TextLabel>("Bot", Vec4(1.f, 0.f, 0.f, 1.f));
    }
    const RenderStats& stats = Draw();
    // 100 props and 15 human bodies. The bots are sprites, which count as quads and not as mesh
    // instances.
    EXPECT_EQ(stats.meshInstances, 115);
    EXPECT_LE(stats.drawCalls, kSky + 36);
}

TEST_F(BatchingTest, ShadowsLieWhereTheGroundQuerySaysAndVanishHighAboveIt) {
    BlobShadow* shadow = world.Spawn("Human", {0.f, 1.f, 2.f})->AddComponent<BlobShadow>();
    // The blob is gone once its object is higher above the ground than this. The ground is at y =
    // 0, so y = 1 still shows it and y = 5 does not.
    shadow->SetFadeHeight(4.f);
    world.renderer.SetGroundQuery([](Vec3 from) -> std::optional<Vec3> {
        if (from.x > 10.f) return std::nullopt;  // over the edge of the map
        return Vec3(from.x, 0.f, from.z);
    });
    EXPECT_EQ(Draw().quads, 1);
    shadow->GetTransform().SetPosition({0.f, 5.f, 2.f});
    EXPECT_EQ(Draw().quads, 0);
    shadow->GetTransform().SetPosition({11.f, 1.f, 2.f});
    EXPECT_EQ(Draw().quads, 0);
}

// With the sun's depth map the participants' blobs stand down, and the map costs one call per
// caster batch: here one mesh batch and one picture run, drawn again from the sun.
TEST_F(BatchingTest, TheSunsDepthMapReplacesBlobShadowsWhileASunShines) {
    world.Spawn("Sun", {})->AddComponent<Light>()->GetTransform().SetRotation(
        LookRotation(glm::normalize(Vec3(0.3f, -1.f, 0.2f))));
    Prop({0.f, 0.f, 3.f}, Mesh::Box(), Paint(Vec4(1.f)));
    GameObject* bot = world.Spawn("Bot", {2.f, 0.f, 3.f});
    bot->AddComponent<SpriteRenderer>(Texture::FromPixels(1, 1, {255, 0, 0, 255}));
    bot->AddComponent<BlobShadow>();
    struct Case {
        int mapSize;
        bool sunCasts;
        int quads;
        int drawCalls;
    };
    // Without a map the view takes three calls (box, face, blob) and two quads. With a map and a
    // casting sun the blob goes, leaving two calls in the view and two in the map. A map size
    // alone is not enough: when the sun casts nothing, the blob returns.
    for (const Case& c : {Case{0, true, 2, kSky + 3}, Case{512, true, 1, kSky + 2 + 2},
                          Case{512, false, 2, kSky + 3}}) {
        RenderQuality quality;
        quality.shadowMapSize = c.mapSize;
        world.renderer.SetQuality(quality);
        world.scene.FindObjectOfType<Light>()->SetCastsShadows(c.sunCasts);
        const RenderStats& stats = Draw();
        EXPECT_EQ(stats.quads, c.quads) << c.mapSize << " " << c.sunCasts;
        EXPECT_EQ(stats.drawCalls, c.drawCalls) << c.mapSize << " " << c.sunCasts;
    }
}

// The sun's map draws a map's mesh once for all its materials, and leaves out what gives light
// (unlit) and what is smaller than one of its texels.
TEST_F(BatchingTest, TheSunsMapDrawsAMeshOnceWhateverItsMaterialsAndLeavesOutLightsAndSpecks) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Rows are the outer loop so that each third of the indices is a block of whole rows: 15 x 160
    // squares give 14400 indices, and a third is 4800, or five rows.
    for (int z = 0; z < 15; ++z)  // a strip of 1 m squares, in three materials row by row
        for (int x = -80; x < 80; ++x) {
            const auto first = static_cast<std::uint32_t>(vertices.size());
            for (const Vec2 c : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
                vertices.push_back({{x + c.x, -1.f, z + c.y}});
            // Both triangles are wound so that the cross product of their first two edges points
            // up. Swapping two indices would turn the square to face down.
            indices.insert(indices.end(),
                           {first, first + 2, first + 1, first, first + 3, first + 2});
        }
    const int third = static_cast<int>(indices.size()) / 3;
    const auto map = std::make_shared<Mesh>(
        std::move(vertices), std::move(indices),
        std::vector<SubMesh>{{0, third}, {third, third}, {2 * third, third}});
    // Makes sure the mesh is big enough to be split into chunks; a smaller one would not exercise
    // the case this test is about.
    ASSERT_FALSE(map->Chunks().empty());
    MeshRenderer::MaterialList surfaces;
    for (int i = 0; i < 3; ++i) {
        auto surface = std::make_shared<Material>();
        // Separate textures keep the three surfaces from merging in the view, where they must cost
        // three calls.
        surface->texture = Texture::FromPixels(1, 1, {255, 255, 255, 255});
        surfaces.push_back(std::move(surface));
    }
    world.Spawn("Map", {})->AddComponent<MeshRenderer>(map, surfaces);
    Prop({0.f, 0.f, 3.f}, Mesh::Box(), Paint(Vec4(1.f)));
    auto lamp = std::make_shared<Material>();
    lamp->lit = false;
    Prop({1.f, 0.f, 3.f}, Mesh::Box(), lamp);
    // The tiny sphere still costs a call in the view, but at this scale it is smaller than a texel
    // of the 512 map.
    Prop({-1.f, 0.f, 3.f}, Mesh::Sphere(), Paint(Vec4(1.f)))
        ->GetTransform()
        .SetLocalScale(Vec3(0.01f));
    world.Spawn("Sun", {})->AddComponent<Light>()->GetTransform().SetRotation(
        LookRotation(glm::normalize(Vec3(0.3f, -1.f, 0.2f))));
    constexpr int kInView = 3 + 2 + 1;  // the map's materials, lit and unlit boxes, the speck
    EXPECT_EQ(Draw().drawCalls, kSky + kInView);
    RenderQuality quality;
    quality.shadowMapSize = 512;
    world.renderer.SetQuality(quality);
    EXPECT_EQ(Draw().drawCalls, kSky + kInView + 2);  // the map and the lit box
}

// A map's mesh is drawn by the chunks in view only, still in one call per material; a second
// instance of it draws whole.
TEST_F(BatchingTest, AMapsMeshDrawsOnlyItsChunksInViewInOneCall) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Columns are the outer loop, so neighbouring indices lie close together along the strip. It
    // has 320 x 16 = 5120 squares, or 30720 indices.
    for (int x = -160; x < 160; ++x)  // a 320 m strip of 1 m squares across the camera's view
        for (int z = 0; z < 16; ++z) {
            const auto first = static_cast<std::uint32_t>(vertices.size());
            for (const Vec2 c : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
                vertices.push_back({{x + c.x, -1.f, z + c.y}});
            indices.insert(indices.end(),
                           {first, first + 2, first + 1, first, first + 3, first + 2});
        }
    const auto map = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
    ASSERT_FALSE(map->Chunks().empty());
    Prop({}, map, Paint(Vec4(1.f)));
    world.scene.Frame(0.02f);
    const auto& batches = world.renderer.Stats();
    EXPECT_EQ(batches.drawCalls, kSky + 1);
    // The counters do not tell which chunks were drawn, so the renderer is submitted again to a
    // queue of the test's own, set up with the camera's position, a 60 degree view and its
    // half-angle tangent, 0.57735.
    RenderQueue queue;
    queue.Begin(
        {world.camera->GetTransform().Position(), world.camera->GetTransform().Rotation(),
         glm::perspective(glm::radians(60.f), 1.f, 0.3f, 1000.f) * world.camera->ViewMatrix(),
         0.57735f, 1},
        nullptr, nullptr);
    world.scene.FindObjectOfType<MeshRenderer>()->Submit(queue);
    ASSERT_EQ(queue.Batches().size(), 1u);
    int drawn = 0;
    for (const SubMesh& range : queue.Batches().front().ranges) drawn += range.indexCount;
    EXPECT_GT(drawn, 0);
    // Fewer than half of the indices, 15360 here. At the strip's far side the camera sees only
    // about 12 m to each side out of 160.
    EXPECT_LT(drawn, map->TriangleCount() * 3 / 2);  // the far ends of the strip are out of view
    // Takes the same mesh and material as the first, so both fall into one batch. Chunks in view
    // differ between instances, so the batch then draws the whole mesh, which an empty range list
    // stands for.
    Prop({0.f, 0.f, 1.f}, map, world.scene.FindObjectOfType<MeshRenderer>()->GetMaterial());
    queue.Begin(queue.View(), nullptr, nullptr);
    for (MeshRenderer* renderer : world.scene.FindObjectsOfType<MeshRenderer>())
        renderer->Submit(queue);
    EXPECT_TRUE(queue.Batches().front().ranges.empty());
    EXPECT_EQ(queue.Batches().front().instances.size(), 2u);
}

TEST_F(BatchingTest, ThePaceIsTheMedianAndSlowestPercentOfTheLastFramesDurations) {
    EXPECT_EQ(world.renderer.Pace().frames, 0);
    // The window holds 240 frames: the 236 + 4 that follow fill it exactly, and none of these 50
    // ms frames may remain in the result.
    for (int i = 0; i < 500; ++i) world.scene.Frame(0.05f);  // pushed out by the later frames
    for (int i = 0; i < 236; ++i) world.scene.Frame(0.02f);
    for (int i = 0; i < 4; ++i) world.scene.Frame(0.04f);
    const FramePace pace = world.renderer.Pace();
    EXPECT_EQ(pace.frames, 240);
    EXPECT_NEAR(pace.medianMs, 20.f, 1e-3f);
    // One percent of 240 frames is 2.4, fewer than the four slow ones, so the 99th percentile
    // falls on 40 ms while the median stays at 20 ms.
    EXPECT_NEAR(pace.p99Ms, 40.f, 1e-3f);
}

TEST_F(BatchingTest, TheMainCameraIsTheTaggedOneElseTheLowestDepth) {
    Camera* weapon = world.scene.CreateObject("Weapon")->AddComponent<Camera>();
    weapon->SetDepth(-1.f);
    EXPECT_EQ(Camera::Main(world.scene), weapon);
    world.camera->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(world.scene), world.camera);
    // A disabled camera is passed over even with the tag, and the choice falls back to depth.
    world.camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world.scene), weapon);
}

TEST_F(BatchingTest, DebugLinesDrawInOneCallForThisFrameOnly) {
    // Points are taken in pairs, so these four make two separate segments, drawn together. The
    // second Draw finds the list empty again.
    world.renderer.DrawLines({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(Draw().drawCalls, kSky + 1);
    EXPECT_EQ(Draw().drawCalls, kSky);
}

TEST_F(BatchingTest, DebugLinesDrawInWorldViewsButNotInOverlays) {
    Camera* weapon = world.scene.CreateObject("WeaponCamera")->AddComponent<Camera>();
    weapon->SetDepth(1.f);
    weapon->SetClear(ClearFlags::DepthOnly);
    world.renderer.DrawLines({{0, 0, 0}, {1, 0, 0}}, {0.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(Draw().drawCalls, kSky + 1);
    Camera* freeView = world.scene.CreateObject("FreeCamera")->AddComponent<Camera>();
    freeView->SetDepth(0.5f);
    // Lines last for one frame, so they are handed in again before the second Draw.
    world.renderer.DrawLines({{0, 0, 0}, {1, 0, 0}}, {0.f, 1.f, 0.f, 1.f});
    // The free view clears to the sky over the world camera, which is then not drawn at all.
    EXPECT_EQ(Draw().drawCalls, kSky + 1);
}

TEST_F(BatchingTest, ATintedColourFilterCostsOneFullScreenCall) {
    // The filter left at its default adds no pass; only a changed colour does.
    EXPECT_EQ(Draw().drawCalls, kSky);
    world.renderer.Settings().colourFilter = {1.f, 0.f, 0.f, 1.f};
    EXPECT_EQ(Draw().drawCalls, kSky + 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// One distance with the share of the picture and the opacity expected there.
struct LabelCase {
    float distance;
    float screenShare;  // of the picture's height
    float opacity;
};

class NicknameLabel : public ::testing::TestWithParam<LabelCase> {};

// 0.35 m letters kept between 2.6 % and 4.2 % of the picture, fading out from 40 to 65 m.
TEST_P(NicknameLabel, KeepsItsScreenHeightInRangeAndFadesWithDistance) {
    RenderWorld world{RenderBackend::Null};
    auto* label = world.Spawn("Name", {})->AddComponent<TextLabel>("Name", Vec4(1.f));
    label->SetSize(0.35f);
    label->SetScreenHeight(0.026f, 0.042f);
    label->SetFade(40.f, 65.f);
    const LabelCase& c = GetParam();
    const float tanHalfFov = std::tan(glm::radians(30.f));
    // At distance d the picture is 2 * d * tan(30 degrees) high. At 10 m that is 11.55 m, so a
    // 0.35 m letter takes 3 % and keeps its size. At 2 m it would take 15 % and is held to 4.2 %;
    // at 30 m it would take 1 % and is raised to 2.6 %.
    const float share = label->HeightAt(c.distance, tanHalfFov) / (2.f * c.distance * tanHalfFov);
    EXPECT_NEAR(share, c.screenShare, 1e-4f);
    // Opacity falls in a straight line: 52.5 m is halfway from 40 to 65 m, which gives 0.5.
    EXPECT_NEAR(label->OpacityAt(c.distance), c.opacity, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, NicknameLabel,
    ::testing::Values(LabelCase{2.f, 0.042f, 1.f},                      // shrunk up close
                      LabelCase{10.f, 0.35f / (20.f * 0.57735f), 1.f},  // its own size
                      LabelCase{30.f, 0.026f, 1.f},                     // grown far away
                      LabelCase{52.5f, 0.026f, 0.5f}, LabelCase{80.f, 0.026f, 0.f}));

}  // namespace
}  // namespace engine
