/*
 * Renders small scenes through the OpenGL backend into a 64 x 64 offscreen context and checks the
 * pixels read back. The fixture opens a context, then builds a world on it. A test places objects,
 * changes the settings, and calls Draw, which runs one scene frame and returns the picture for
 * PixelAt and ExpectColour. Settings and objects must be in place before Draw, since the picture
 * shows the state at that frame. The last two tests leave the fixture aside: one runs the renderer
 * with no context, the other compiles the shaders in an OpenGL ES 3.0 context.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "OffscreenContext.h"
#include "RenderWorld.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace engine {
namespace {

constexpr int kSize = 64;
// Both sky colours are set to this in SetUp, so a background pixel can be compared with one value
// wherever it lies.
const Vec3 kSky{0.2f, 0.4f, 0.8f};

// Pixel channels as 0..1 at (x, y) from the top-left corner.
Vec3 PixelAt(const std::vector<std::uint8_t>& rgba, int x, int y) {
    // Four bytes a pixel, rows from the top: the centre (32, 32) starts at byte (32 * 64 + 32) * 4
    // = 8320. The buffer must hold a whole picture, because the index is not checked here.
    const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
    // Alpha is left out, so no test that goes through here says anything about the picture's
    // alpha.
    return Vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.f;
}

void ExpectColour(Vec3 actual, Vec3 expected, const char* where) {
    // The distance is taken over the three channels together. 0.03 is between 7 and 8 steps of
    // 255, which absorbs the rounding to bytes: 0.5 comes back as 127 or 128, about 0.002 away.
    EXPECT_LT(glm::distance(actual, expected), 0.03f)
        << where << ": (" << actual.r << ", " << actual.g << ", " << actual.b << ")";
}

class GLRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // The context must exist before the world: without one the renderer falls back to the null
        // backend, as WithoutAContextCarriesOnAsTheNullRenderer shows.
        context_ = OffscreenContext::Open(kSize, kSize, OffscreenContext::Api::Core33, why);
        // Skipping here keeps the test body from running, so the tests may use world_ without a
        // null check. TearDown still runs, and resetting two null pointers does no harm.
        if (!context_) GTEST_SKIP() << why;
        world_ = std::make_unique<RenderWorld>(RenderBackend::OpenGL, kSize, kSize);
        world_->renderer.Settings().skyColour = kSky;
        world_->renderer.Settings().horizonColour = kSky;  // a sky of one colour
    }
    // Takes things down in the reverse order of SetUp, so the world is destroyed while the context
    // it drew with still exists.
    void TearDown() override {
        world_.reset();
        context_.reset();
    }

    // Unlit by default, so that the colour passed in is the colour expected on screen with no
    // light in the scene.
    MeshRenderer* Box(Vec3 at, Vec4 colour, bool lit = false) {
        auto material = std::make_shared<Material>();
        material->colour = colour;
        material->lit = lit;
        return Box(at, std::move(material));
    }
    // Taking the material from outside lets several boxes share one, which the batching test
    // needs, or carry a texture and tiling.
    MeshRenderer* Box(Vec3 at, std::shared_ptr<const Material> material) {
        return world_->Spawn("Box", at)->AddComponent<MeshRenderer>(Mesh::Box(),
                                                                    std::move(material));
    }
    // Each call advances the scene by one frame of 0.02 s, so a test that calls it twice sees two
    // successive frames of the same world.
    std::vector<std::uint8_t> Draw() {
        world_->scene.Frame(0.02f);
        return world_->renderer.ReadPixels();
    }

    // Declared before world_, so that even without TearDown the members would be destroyed world
    // first.
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<RenderWorld> world_;
};

// Guards the other tests here: on a renderer that had fallen back to the null backend they would
// not be testing OpenGL at all.
TEST_F(GLRenderTest, UsesTheOpenGLBackend) {
    EXPECT_EQ(world_->renderer.Backend(), RenderBackend::OpenGL);
}

TEST_F(GLRenderTest, DrawsABoxInItsColourOverTheSky) {
    Box({}, {1.f, 0.f, 0.f, 1.f});
    const auto pixels = Draw();
    // An assertion that ends the test, because PixelAt would read past the end of a picture that
    // is too small. The full size is 64 * 64 * 4 = 16384 bytes.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kSize * kSize * 4));
    ExpectColour(PixelAt(pixels, kSize / 2, kSize / 2), {1.f, 0.f, 0.f}, "centre");
    ExpectColour(PixelAt(pixels, 1, 1), kSky, "corner");
}

TEST_F(GLRenderTest, TheColourFilterMultipliesTheWholePicture) {
    Box({}, {1.f, 0.5f, 0.f, 1.f});
    // Channel by channel, the box's (1, 0.5, 0) becomes (1, 0, 0) and the sky's (0.2, 0.4, 0.8)
    // becomes (0.2, 0, 0). The corner check shows that the filter reaches the sky as well as the
    // meshes.
    world_->renderer.Settings().colourFilter = {1.f, 0.f, 0.f, 1.f};
    const auto pixels = Draw();
    ExpectColour(PixelAt(pixels, kSize / 2, kSize / 2), {1.f, 0.f, 0.f}, "centre");
    ExpectColour(PixelAt(pixels, 1, 1), {kSky.r, 0.f, 0.f}, "corner");
}

TEST_F(GLRenderTest, ObjectsOnTheRightOfTheCameraAppearOnTheRightOfThePicture) {
    // With the camera 5 m back and a 60 degree view, the box's near face covers roughly columns 44
    // to 56, so column 48 falls inside it and column 16 shows sky.
    Box({1.5f, 0.f, 0.f}, {0.f, 1.f, 0.f, 1.f});
    const auto pixels = Draw();
    ExpectColour(PixelAt(pixels, kSize * 3 / 4, kSize / 2), {0.f, 1.f, 0.f}, "right");
    ExpectColour(PixelAt(pixels, kSize / 4, kSize / 2), kSky, "left");
}

TEST_F(GLRenderTest, AMirroredObjectStillShowsItsSunlitOutsideFaces) {
    // A scale of -1 on one axis reverses the winding of every triangle on screen, so the renderer
    // has to swap which side it culls for this object.
    Box({}, Vec4(1.f), true)->GetTransform().SetLocalScale({-1.f, 1.f, 1.f});
    // Ambient 0.2 plus sun 0.8 gives exactly 1 on a face turned straight to the sun, so white
    // means fully lit and anything darker means shade.
    world_->renderer.Settings().ambientColour = Vec3(0.2f);
    GameObject* sun = world_->Spawn("Sun", {});
    sun->AddComponent<Light>()->SetColour(Vec3(0.8f));
    sun->GetTransform().SetRotation(LookRotation(kForward));  // from behind the camera
    // Culled the wrong way, the inside of the far face would show, in shade.
    ExpectColour(PixelAt(Draw(), kSize / 2, kSize / 2), Vec3(1.f), "near face");
}

TEST_F(GLRenderTest, InstancesOfOneBatchEachKeepTheirPoseAndColour) {
    // One material object for both boxes puts them in the same batch. It is white and unlit, so
    // the colour set on each renderer shows as it is.
    const auto white = std::make_shared<Material>(Material{Vec4(1.f), nullptr, false});
    Box({-1.5f, 0.f, 0.f}, white)->SetColour({1.f, 0.f, 0.f, 1.f});
    Box({1.5f, 0.f, 0.f}, white)->SetColour({0.f, 0.f, 1.f, 1.f});
    const auto pixels = Draw();
    // Without this count the test would also pass with a draw call for each box, and would prove
    // nothing about instancing.
    EXPECT_EQ(world_->renderer.Stats().drawCalls, 2);  // the sky, then both boxes
    ExpectColour(PixelAt(pixels, kSize / 4, kSize / 2), {1.f, 0.f, 0.f}, "left");
    ExpectColour(PixelAt(pixels, kSize * 3 / 4, kSize / 2), {0.f, 0.f, 1.f}, "right");
}

TEST_F(GLRenderTest, ATalliedFrameCountsThePixelsEachPassLeavesOnScreen) {
    Box({}, {1.f, 0.f, 0.f, 1.f});
    // Has to come before the frame it measures. It covers that one frame only, as the second Draw
    // below checks.
    world_->renderer.TallyNextFrame();
    const auto pixels = Draw();
    // Counts the box's pixels from the picture itself, independently of the renderer's own count.
    int red = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (glm::distance(PixelAt(pixels, x, y), Vec3(1.f, 0.f, 0.f)) < 0.03f) ++red;
    // A copy, not a reference: after the second Draw the last check compares the renderer's tally
    // with these kept numbers, not with itself.
    const FrameTally tally = world_->renderer.LastTally();
    EXPECT_EQ(tally.viewPixels, kSize * kSize);
    ASSERT_TRUE(tally.passes.contains("meshes"));
    const PixelTally& box = tally.passes.at("meshes");
    EXPECT_EQ(box.draws, 1);
    EXPECT_EQ(box.passed, static_cast<std::uint64_t>(red));
    // Rasterised counts fragments before the depth test has dropped any, so it can exceed the
    // number that passed but cannot fall below it.
    EXPECT_GE(box.rasterised, box.passed);
    ASSERT_TRUE(tally.passes.contains("sky"));
    // Box and sky together cannot leave more pixels than the view's 4096. A sky counted underneath
    // the box would go over that.
    EXPECT_LE(tally.passes.at("sky").passed + box.passed,
              static_cast<std::uint64_t>(kSize * kSize));
    Draw();  // untallied: the last count stays
    EXPECT_EQ(world_->renderer.LastTally().passes.at("meshes").passed, box.passed);
}

TEST_F(GLRenderTest, AMeshHiddenBehindANearerOneIsNotShadedWhateverOrderTheyCameIn) {
    Box({0.f, 0.f, 5.f}, {0.f, 1.f, 0.f, 1.f});         // far, and first
    // Its near face is 2.5 m from the camera and the far box's is 9.5 m away. At equal size the
    // nearer one covers the other completely, so no green should reach the screen.
    Box({0.f, 0.f, -2.f}, {1.f, 0.f, 0.f, 1.f}, true);  // nearer, hiding it; another batch
    world_->renderer.TallyNextFrame();
    const auto pixels = Draw();
    int red = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (PixelAt(pixels, x, y).r > 0.1f && PixelAt(pixels, x, y).g < 0.1f) ++red;
    const PixelTally& meshes = world_->renderer.LastTally().passes.at("meshes");
    // Both boxes are still drawn, so equal pixel counts mean that the hidden box's fragments were
    // rejected by depth, not that the box was left out.
    EXPECT_EQ(meshes.draws, 2);
    EXPECT_EQ(meshes.passed, static_cast<std::uint64_t>(red));
}

TEST_F(GLRenderTest, AComposedModelShowsEachPartInItsSlotsMaterial) {
    const auto model =
        Mesh::Compose({{Mesh::Box(), glm::translate(Mat4(1.f), {-1.5f, 0.f, 0.f}), Vec4(1.f), 0},
                       {Mesh::Box(), glm::translate(Mat4(1.f), {1.5f, 0.f, 0.f}), Vec4(1.f), 1}});
    const MeshRenderer::MaterialList skin{
        std::make_shared<Material>(Material{{1.f, 0.f, 0.f, 1.f}, nullptr, false}),
        std::make_shared<Material>(Material{{0.f, 0.f, 1.f, 1.f}, nullptr, false})};
    world_->Spawn("Gun", {})->AddComponent<MeshRenderer>(model, skin);
    const auto pixels = Draw();
    ExpectColour(PixelAt(pixels, kSize / 4, kSize / 2), {1.f, 0.f, 0.f}, "left part");
    ExpectColour(PixelAt(pixels, kSize * 3 / 4, kSize / 2), {0.f, 0.f, 1.f}, "right part");
}

TEST_F(GLRenderTest, TheSunLightsFacesTurnedTowardsIt) {
    Box({}, Vec4(1.f), true);
    world_->renderer.Settings().ambientColour = Vec3(0.2f);
    // Both ambient colours are the same, so the ambient share is 0.2 whichever way a face points.
    world_->renderer.Settings().groundAmbientColour = Vec3(0.2f);
    GameObject* sun = world_->Spawn("Sun", {});
    sun->AddComponent<Light>()->SetColour(Vec3(0.8f));
    sun->GetTransform().SetRotation(LookRotation(kForward));  // from behind the camera
    ExpectColour(PixelAt(Draw(), kSize / 2, kSize / 2), Vec3(1.f), "in sun");
    // The same world is drawn again with only the sun turned, so the light must be read afresh
    // each frame. The near face now gets no sun and keeps just the ambient 0.2.
    sun->GetTransform().SetRotation(LookRotation(-kForward));  // onto the box's far side
    ExpectColour(PixelAt(Draw(), kSize / 2, kSize / 2), Vec3(0.2f), "in shade");
}

// Seen from straight above: a lit floor, a box over it and a sun slanting along +x, so the
// box's shadow falls beside it, at the centre of the picture.
TEST_F(GLRenderTest, TheSunsDepthMapShadesWhatStandsInItsLight) {
    world_->camera->GetTransform().SetPosition({0.f, 6.f, 0.f});
    // Looking straight down, kUp is parallel to the view and cannot fix the roll, so kForward
    // serves as up. That puts +x on the right of the picture and +z at its top.
    world_->camera->GetTransform().SetRotation(LookRotation(-kUp, kForward));
    world_->renderer.Settings().ambientColour = Vec3(0.2f);
    world_->renderer.Settings().groundAmbientColour = Vec3(0.2f);
    GameObject* sun = world_->Spawn("Sun", {});
    sun->AddComponent<Light>()->SetColour(Vec3(0.8f));
    sun->GetTransform().SetRotation(LookRotation(glm::normalize(Vec3(1.f, -1.f, 0.f))));
    // Its centre is at -0.05 and its thickness 0.1, so the floor's upper side lies at y = 0.
    Box({0.f, -0.05f, 0.f}, Vec4(1.f), true)->GetTransform().SetLocalScale({20.f, 0.1f, 20.f});
    // The box spans x from -2 to -1 and y from 1.5 to 2.5. The sun moves a shadow 1 m along +x for
    // each metre of fall, so on the floor it covers x from -0.5 to 1.5.
    Box({-1.5f, 2.f, 0.f}, {1.f, 0.f, 0.f, 1.f}, true);
    // The sun meets the floor at 45 degrees, so the floor gets 0.8 * cos 45 = 0.57 of it, and
    // about 0.77 with the ambient light.
    const Vec3 lit = Vec3(0.2f + 0.8f * std::sqrt(0.5f));
    // Size 0 turns the depth map off and acts as the control: the pixel that is in shadow at 256
    // must be lit here, so nothing else is darkening it.
    for (const int size : {0, 256}) {
        RenderQuality quality;
        quality.shadowMapSize = size;
        world_->renderer.SetQuality(quality);
        const auto pixels = Draw();
        const char* where = size ? "with the depth map: in the box's shadow" : "without: lit";
        // Six metres below the camera the picture is about 6.9 m wide, so column 37 is x = 0.6,
        // inside the shadow and clear of the box. Rows 8 and 56 are about 2.5 m to either side,
        // past the shadow's half metre.
        ExpectColour(PixelAt(pixels, 37, kSize / 2), size ? Vec3(0.2f) : lit, where);
        ExpectColour(PixelAt(pixels, 37, 8), lit, "beside the shadow");
        ExpectColour(PixelAt(pixels, 37, 56), lit, "beside the shadow");
    }
}

TEST_F(GLRenderTest, ASpriteShowsItsPictureTowardsTheCamera) {
    const auto face = Texture::FromPixels(1, 1, {255, 255, 0, 255});
    world_->Spawn("Face", {})
        ->AddComponent<SpriteRenderer>(face)
        ->SetMode(BillboardMode::FaceCamera);
    ExpectColour(PixelAt(Draw(), kSize / 2, kSize / 2), {1.f, 1.f, 0.f}, "centre");
}

// Builds an opaque square picture of one colour. Channels must lie within 0..1, as the cast to a
// byte does not clamp. It truncates, so 0.5 becomes 127.
std::shared_ptr<Texture> SolidPicture(int size, Vec3 colour) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < size * size; ++i)
        for (const float c : {colour.r, colour.g, colour.b, 1.f})
            rgba.push_back(static_cast<std::uint8_t>(c * 255.f));
    return Texture::FromPixels(size, size, std::move(rgba));
}

// Faces opaque to their edges side by side in the atlas, shrunk into a deep mipmap level: each
// pixel is its own face's colour or the sky, never a blend of two neighbours.
TEST_F(GLRenderTest, FacesInTheAtlasNeverBleedIntoEachOther) {
    const Vec3 colours[] = {{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {1.f, 1.f, 1.f}};
    // At 13 m a pixel covers about 0.23 m, so a face 0.6 m wide and 64 texels across shrinks to
    // under three pixels, some 25 texels each. That is deep enough for neighbours to mix if the
    // atlas let them.
    for (int i = 0; i < 3; ++i)
        world_->Spawn("Face", {(i - 1) * 0.7f, 0.f, 8.f})
            ->AddComponent<SpriteRenderer>(SolidPicture(64, colours[i]))
            ->SetSize({0.6f, 0.6f});
    const auto pixels = Draw();
    int shown[3] = {};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Vec3 pixel = PixelAt(pixels, x, y);
            if (glm::distance(pixel, kSky) < 0.03f) continue;
            const auto own = std::find_if(std::begin(colours), std::end(colours),
                                          [&](Vec3 c) { return glm::distance(pixel, c) < 0.03f; });
            // Fails on any blended colour, and must stop the test there: with no match, the index
            // on the next line would be 3, one past the end of shown.
            ASSERT_NE(own, std::end(colours)) << x << ", " << y;
            ++shown[own - std::begin(colours)];
        }
    // A face that was not drawn would leave only sky, which the loop skips, so each must be seen
    // at least once.
    for (const int pixelsOfFace : shown) EXPECT_GT(pixelsOfFace, 0);
}

// A picture with hard edges and transparent holes, seen near and far: through the atlas it
// leaves the very pixels it leaves with its own texture.
TEST_F(GLRenderTest, AFaceInTheAtlasLooksAsItDoesWithItsOwnTexture) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Holes are blocks of 4 x 4 texels: x = 8, y = 12 gives 2 + 3 = 5, a hole, while x =
            // 8, y = 8 gives 4 and stays opaque.
            const bool hole = (x / 4 + y / 4) % 5 == 0;
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8),
                         static_cast<std::uint8_t>((x ^ y) * 8),
                         static_cast<std::uint8_t>(hole ? 0 : 255)});
        }
    const auto face = Texture::FromPixels(32, 32, rgba);
    for (const float distance : {1.f, 12.f}) {
        std::vector<std::uint8_t> drawn[2];
        for (const bool alone : {false, true}) {
            // Each run needs a fresh world, so that no picture of the run before is still in the
            // atlas. The new worlds keep the default sky, which is fine as they are compared only
            // with each other.
            world_ = std::make_unique<RenderWorld>(RenderBackend::OpenGL, kSize, kSize);
            // Behind the camera, a picture of another size takes the atlas first: the face
            // then draws with its own texture.
            if (alone)
                world_->Spawn("Other", {0.f, 0.f, -9.f})
                    ->AddComponent<SpriteRenderer>(SolidPicture(4, Vec3(1.f)));
            // The camera stands at z = -5, so distance - 5 puts the face that many metres in front
            // of it: z = -4 for 1 m and z = 7 for 12 m.
            world_->Spawn("Face", {0.1f, 0.05f, distance - 5.f})
                ->AddComponent<SpriteRenderer>(face)
                ->SetMode(BillboardMode::FaceCamera);
            drawn[alone] = Draw();
        }
        // Compares every byte with no tolerance, so a shift of a fraction of a texel at a hole's
        // edge would show.
        EXPECT_EQ(drawn[0], drawn[1]) << distance << " m";
    }
}

TEST_F(GLRenderTest, WallVisionShowsAHiddenMeshAsASilhouette) {
    Box({0.f, 0.f, -3.f}, Vec4(0.5f, 0.5f, 0.5f, 1.f));  // the wall, in front of the target
    MeshRenderer* target = Box({}, {0.f, 1.f, 0.f, 1.f});
    // Drawn once without see-through, to make sure that the wall really hides the target.
    // Otherwise the second check could pass on a target in plain view.
    ExpectColour(PixelAt(Draw(), kSize / 2, kSize / 2), Vec3(0.5f), "wall");
    // The silhouette's red differs from the target's own green, so the pixel tells a silhouette
    // from a mesh drawn without a depth test.
    target->SetSeeThrough(true, {1.f, 0.f, 0.f, 1.f});
    ExpectColour(PixelAt(Draw(), kSize / 2, kSize / 2), {1.f, 0.f, 0.f}, "silhouette");
}

// The same check for a sprite, which goes through other drawing code than a mesh and is yellow
// where the silhouette is red.
TEST_F(GLRenderTest, WallVisionShowsAHiddenFaceAsASilhouette) {
    Box({0.f, 0.f, -3.f}, Vec4(0.5f, 0.5f, 0.5f, 1.f));
    SpriteRenderer* face =
        world_->Spawn("Face", {})->AddComponent<SpriteRenderer>(SolidPicture(4, {1.f, 1.f, 0.f}));
    ExpectColour(PixelAt(Draw(), kSize / 2, kSize / 2), Vec3(0.5f), "wall");
    face->SetSeeThrough(true, {1.f, 0.f, 0.f, 1.f});
    ExpectColour(PixelAt(Draw(), kSize / 2, kSize / 2), {1.f, 0.f, 0.f}, "silhouette");
}

TEST_F(GLRenderTest, TheWeaponCameraDrawsItsLayerOverTheWorld) {
    constexpr int kWeaponLayer = 9;
    Box({0.f, 0.f, -3.f}, Vec4(0.5f, 0.5f, 0.5f, 1.f));  // a wall right in front of the player
    Box({}, {0.f, 1.f, 0.f, 1.f})->GetGameObject().SetLayer(kWeaponLayer);  // behind it
    // Every bit but bit 9, so the world camera draws all layers except the weapon's.
    world_->camera->SetCullingMask(~(1u << kWeaponLayer));
    ExpectColour(PixelAt(Draw(), kSize / 2, kSize / 2), Vec3(0.5f), "world only");
    GameObject* weaponView = world_->Spawn("WeaponCamera", {0.f, 0.f, -5.f});
    Camera* weapon = weaponView->AddComponent<Camera>();
    // The higher depth makes this camera draw after the world's, on top of its picture.
    weapon->SetDepth(1.f);
    // Clearing depth lets the green box show although the wall is nearer. Keeping the colour
    // leaves the world's picture, whose sky the corner check looks for.
    weapon->SetClear(ClearFlags::DepthOnly);
    weapon->SetCullingMask(1u << kWeaponLayer);
    const auto pixels = Draw();
    ExpectColour(PixelAt(pixels, kSize / 2, kSize / 2), {0.f, 1.f, 0.f}, "weapon");
    ExpectColour(PixelAt(pixels, 1, 1), kSky, "sky kept");
}

TEST_F(GLRenderTest, DebugLinesShowInTheirColourForOneFrame) {
    // Queued before the frame that shows it. The line lies 0.01 m above the middle, a tenth of a
    // pixel, so rounding may put it in row 31 or row 32 and either is accepted.
    world_->renderer.DrawLines({{-2.f, 0.01f, 0.f}, {2.f, 0.01f, 0.f}}, {0.f, 1.f, 0.f, 1.f});
    auto pixels = Draw();
    const bool drawn =
        glm::distance(PixelAt(pixels, kSize / 2, kSize / 2 - 1), Vec3(0.f, 1.f, 0.f)) < 0.03f ||
        glm::distance(PixelAt(pixels, kSize / 2, kSize / 2), Vec3(0.f, 1.f, 0.f)) < 0.03f;
    EXPECT_TRUE(drawn);
    // Nothing is queued this time, so both rows must be back to the sky: lines do not outlive
    // their frame.
    pixels = Draw();
    ExpectColour(PixelAt(pixels, kSize / 2, kSize / 2 - 1), kSky, "next frame");
    ExpectColour(PixelAt(pixels, kSize / 2, kSize / 2), kSky, "next frame");
}

TEST_F(GLRenderTest, ALabelLeavesTextColouredPixelsOnScreen) {
    world_->camera->GetTransform().SetPosition({0.f, 0.f, -1.5f});
    world_->Spawn("Label", {})->AddComponent<TextLabel>("WW", Vec4(1.f, 1.f, 1.f, 1.f));
    const auto pixels = Draw();
    // Asks for blue above 0.95 and red above 0.9, which the sky (0.2, 0.4, 0.8) cannot meet. A low
    // minimum of ten keeps the test clear of the exact shape of the letters.
    int white = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            white += PixelAt(pixels, x, y).b > 0.95f && PixelAt(pixels, x, y).r > 0.9f;
    EXPECT_GT(white, 10);
}

TEST_F(GLRenderTest, ANameInFrontOfAPictureLeavesThePictureWhole) {
    const auto face = Texture::FromPixels(1, 1, {255, 255, 0, 255});
    world_->Spawn("Face", {})->AddComponent<SpriteRenderer>(face)->SetSize({4.f, 4.f});
    // The label stands 2 m nearer than the picture, yet the test wants none of its white on
    // screen. The picture has no blue and the sky has 0.8, so only text could pass the 0.9 below.
    world_->Spawn("Label", {0.f, 0.f, -2.f})->AddComponent<TextLabel>("WW", Vec4(1.f));
    const auto pixels = Draw();
    int white = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) white += PixelAt(pixels, x, y).b > 0.9f;
    EXPECT_EQ(white, 0);
    ExpectColour(PixelAt(pixels, kSize / 2, kSize / 2), {1.f, 1.f, 0.f}, "centre");
}

struct FogCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    FogMode mode;
    // The linear cases leave this at 0 and work from start and end. The exponential case does the
    // opposite.
    float density;
    float start;
    float end;
    Vec3 expected;  // a red box 4.5 m away in green fog
};

// Adds a parameter to the fixture without changing it: GLRenderTest already derives from Test, so
// only the parameter interface is mixed in.
class Fog : public GLRenderTest, public ::testing::WithParamInterface<FogCase> {};

// The box's near face is 4.5 m away. Linear fog from 0.5 to 8.5 gives (4.5 - 0.5) / 8 = 0.5, an
// even mix. From 0 to 5 it gives 0.9, nearly all fog, and from 10 it has not begun. At density 5
// the exponential leaves no visible red.
TEST_P(Fog, BlendsThingsTowardsTheFogColourWithDistance) {
    Box({}, {1.f, 0.f, 0.f, 1.f});
    RenderSettings& settings = world_->renderer.Settings();
    settings.fogColour = {0.f, 1.f, 0.f};
    settings.fogMode = GetParam().mode;
    settings.fogDensity = GetParam().density;
    settings.fogStart = GetParam().start;
    settings.fogEnd = GetParam().end;
    ExpectColour(PixelAt(Draw(), kSize / 2, kSize / 2), GetParam().expected, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Fog,
    ::testing::Values(
        FogCase{"Off", FogMode::Off, 1.f, 0.f, 1.f, {1.f, 0.f, 0.f}},
        FogCase{"LinearNearItsEnd", FogMode::Linear, 0.f, 0.f, 5.f, {0.09f, 0.91f, 0.f}},
        // Past the end the far clip leaves it out: the sky shows, which meets the fog there.
        FogCase{"LinearBeyondItsEnd", FogMode::Linear, 0.f, 0.f, 1.f, kSky},
        FogCase{"LinearBeforeItsStart", FogMode::Linear, 0.f, 10.f, 20.f, {1.f, 0.f, 0.f}},
        FogCase{"LinearHalfWay", FogMode::Linear, 0.f, 0.5f, 8.5f, {0.5f, 0.5f, 0.f}},
        FogCase{"ExponentialThick", FogMode::Exponential, 5.f, 0.f, 0.f, {0.f, 1.f, 0.f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Meshes with a picture and without one are drawn by different programs: both take the
// camera's view and fog.
TEST_F(GLRenderTest, MeshesWithAndWithoutAPictureTakeTheSameFog) {
    RenderSettings& settings = world_->renderer.Settings();
    settings.fogColour = {0.f, 1.f, 0.f};
    settings.fogMode = FogMode::Linear;
    settings.fogStart = 0.5f;
    settings.fogEnd = 8.5f;
    auto red = Texture::FromPixels(1, 1, {255, 0, 0, 255});
    // White material times a red texel here, a red material with no texture below: both boxes
    // start from the same red, so any difference comes from the programs. Half fog over red is
    // (0.5, 0.5, 0).
    Box({-0.6f, 0.f, 0.f}, std::make_shared<Material>(Material{Vec4(1.f), red, false}));
    Box({0.6f, 0.f, 0.f}, {1.f, 0.f, 0.f, 1.f});
    const auto pixels = Draw();
    ExpectColour(PixelAt(pixels, 25, kSize / 2), {0.5f, 0.5f, 0.f}, "left box");
    ExpectColour(PixelAt(pixels, 39, kSize / 2), {0.5f, 0.5f, 0.f}, "right box");
}

struct TilingCase {
    const char* name;
    bool repeat;
    Vec2 tiling;
    // Sampled at 1/8, 3/8, 5/8 and 7/8 of the face's width, the middles of four equal strips.
    Vec3 expected[4];  // across the box's face, left to right on screen
};

class TextureTiling : public GLRenderTest, public ::testing::WithParamInterface<TilingCase> {};

TEST_P(TextureTiling, MapsTheTextureLeftToRightAcrossAFace) {
    const TilingCase& c = GetParam();
    // Four red texels, then four blue: pure colours away from the middle and the edges.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 8; ++i)
        rgba.insert(rgba.end(), {i < 4 ? std::uint8_t(255) : std::uint8_t(0), 0,
                                 i < 4 ? std::uint8_t(0) : std::uint8_t(255), 255});
    auto stripes = Texture::FromPixels(8, 1, std::move(rgba));
    // With a tiling of 2 the coordinates run up to 2, and only a repeating texture starts again
    // after 1.
    stripes->SetRepeat(c.repeat);
    auto material = std::make_shared<Material>(Material{Vec4(1.f), stripes, false, c.tiling});
    world_->camera->GetTransform().SetPosition({0.f, 0.f, -1.5f});
    Box({}, std::move(material));
    const auto pixels = Draw();
    // The face spans the middle of the picture: 1 unit at 1 unit from a 60 degree camera.
    const float faceWidth = kSize / (2.f * std::tan(glm::radians(30.f)));
    for (int i = 0; i < 4; ++i) {
        // The face is about 55 pixels wide, which gives columns 11, 25, 38 and 52. Tiled twice,
        // the second of them sits at 0.75 of the texture, in the blue half, where tiled once it
        // sits at 0.375, in the red.
        const float x = kSize / 2.f + faceWidth * ((i + 0.5f) / 4.f - 0.5f);
        ExpectColour(PixelAt(pixels, static_cast<int>(x), kSize / 2), c.expected[i], c.name);
    }
}

const Vec3 kRed{1.f, 0.f, 0.f};
const Vec3 kBlue{0.f, 0.f, 1.f};
INSTANTIATE_TEST_SUITE_P(
    Materials, TextureTiling,
    ::testing::Values(TilingCase{"Once", false, Vec2(1.f), {kRed, kRed, kBlue, kBlue}},
                      TilingCase{
                          "TwiceRepeating", true, Vec2(2.f, 1.f), {kRed, kBlue, kRed, kBlue}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both with and without blending between mipmap levels (the lower presets read one level).
class FarTexture : public GLRenderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FarTexture, AFinelyTiledTextureFarAwayBlendsToItsAverageColour) {
    RenderQuality quality;
    quality.trilinear = GetParam();
    world_->renderer.SetQuality(quality);
    auto checker = Texture::FromPixels(2, 2,
                                       {0, 0, 0, 255, 255, 255, 255, 255,  //
                                        255, 255, 255, 255, 0, 0, 0, 255});
    checker->SetRepeat(true);
    // 256 repeats of 2 texels put 512 texels on a face about 12 pixels wide. Without mipmaps a
    // pixel would pick up single black or white texels instead of their average, 0.5.
    Box({}, std::make_shared<Material>(Material{Vec4(1.f), checker, false, Vec2(256.f)}));
    const Vec3 centre = PixelAt(Draw(), kSize / 2, kSize / 2);
    EXPECT_LT(glm::distance(centre, Vec3(0.5f)), 0.05f) << centre.r << ", " << centre.g;
}

INSTANTIATE_TEST_SUITE_P(Filters, FarTexture, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Trilinear" : "OneLevel"; });

// A plain TEST, because the fixture would open a context. The renderer is asked for OpenGL,
// reports Null, still runs a frame and returns an empty picture.
TEST(GLRenderer, WithoutAContextCarriesOnAsTheNullRenderer) {
    Scene scene;
    Renderer& renderer = scene.AddSystem<Renderer>(scene, RenderBackend::OpenGL);
    EXPECT_EQ(renderer.Backend(), RenderBackend::Null);
    scene.Frame(0.02f);
    EXPECT_TRUE(renderer.ReadPixels().empty());
}

TEST(GLSLEs300, EveryShaderAlsoCompilesForMobile) {
    std::string why;
    // Kept in a variable to the end of the test, since shaders can be compiled only while a
    // context exists.
    auto context = OffscreenContext::Open(16, 16, OffscreenContext::Api::Es30, why);
    if (!context) GTEST_SKIP() << why;
    // The order matters: the texture array check below picks the quads and their shadows as
    // entries 2 and 6.
    const std::pair<std::string_view, std::string_view> programs[] = {
        {shaders::kMeshVertex, shaders::kMeshFragment},
        {shaders::kSilhouetteVertex, shaders::kSilhouetteFragment},
        {shaders::kQuadVertex, shaders::kQuadFragment},
        {shaders::kFilterVertex, shaders::kFilterFragment},
        {shaders::kSkyVertex, shaders::kSkyFragment},
        {shaders::kShadowMeshVertex, shaders::kShadowMeshFragment},
        {shaders::kShadowQuadVertex, shaders::kShadowQuadFragment}};
    for (const auto& [vertex, fragment] : programs)
        EXPECT_TRUE(ShaderProgram("es", vertex, fragment, GlslDialect::Es300).Valid());
    const std::string shadows(shaders::kSunShadows), untextured(shaders::kUntextured);
    // With the plain mesh shader compiled above, these three cover all four combinations of the
    // two switches. The defines go in front of both stages so that the outputs of one match the
    // inputs of the other.
    for (const std::string& defines : {shadows, untextured, shadows + untextured})
        EXPECT_TRUE(ShaderProgram("es", defines + std::string(shaders::kMeshVertex),
                                  defines + std::string(shaders::kMeshFragment), GlslDialect::Es300)
                        .Valid())
            << defines;
    const std::string layers(shaders::kPictureLayers);
    for (const auto& [vertex, fragment] :
         {programs[2], programs[6]})  // the quads and their shadows, from a texture array
        EXPECT_TRUE(ShaderProgram("es", layers + std::string(vertex),
                                  layers + std::string(fragment), GlslDialect::Es300)
                        .Valid())
            << vertex;
}

}  // namespace
}  // namespace engine
