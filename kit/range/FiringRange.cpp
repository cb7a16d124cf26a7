/*
 * Assembles a playable scene from boxes, tubes and components in code. `Build` makes one root
 * object at the origin asked for and hangs everything under it with local positions, so the range
 * can stand anywhere. Services and effects come first, then the lane, the player and the HUD, each
 * of these by a helper that takes the root and adds to it. The player is the delicate part: it is
 * put together while inactive and switched on once its references are set. `FindCharacter` finds
 * it again through the root's name.
 */
#include "kit/range/FiringRange.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/KitLayers.h"
#include "kit/anim/AnimationEventRelay.h"
#include "kit/anim/ArmsPose.h"
#include "kit/anim/KitAnimatorControllers.h"
#include "kit/bullets/Casings.h"
#include "kit/bullets/ImpactEffects.h"
#include "kit/bullets/Projectile.h"
#include "kit/bullets/Target.h"
#include "kit/character/CameraLook.h"
#include "kit/character/Character.h"
#include "kit/character/Movement.h"
#include "kit/models/ArmsModel.h"
#include "kit/models/ModelParts.h"
#include "kit/motion/ViewMotions.h"
#include "kit/range/RangeControls.h"
#include "kit/services/AudioService.h"
#include "kit/services/GameModeService.h"
#include "kit/ui/AmmunitionTexts.h"
#include "kit/ui/Crosshair.h"
#include "kit/ui/ImageWeapon.h"
#include "kit/weapons/InventoryBehaviour.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponAttachmentManager.h"

namespace kit {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kConcrete{0.55f, 0.54f, 0.52f, 1.f};
const Vec4 kWall{0.62f, 0.6f, 0.56f, 1.f};

// The mesh is a unit cube and the object's scale gives it its size, so `position` is the centre: a
// height of 0.2 at y -0.1 puts the floor's top at 0. A child of a block would inherit the stretch.
// With `solid` false the block is drawn but gets no collider.
GameObject* Block(GameObject& parent, const char* name, Vec3 position, Vec3 size, Vec4 colour,
                  bool solid = true) {
    GameObject* block = parent.GetScene().CreateObject(name, &parent);
    block->GetTransform().SetLocalPosition(position);
    block->GetTransform().SetLocalScale(size);
    parts::Parts shape;
    parts::Box(shape, Vec3(0.f), Vec3(1.f), colour);
    block->AddComponent<engine::MeshRenderer>(engine::Mesh::Compose(shape), parts::PieceMaterial());
    if (solid) block->AddComponent<engine::BoxCollider>();
    return block;
}

// A round plate with rings on a post; it tips back when hit.
void PracticeTarget(GameObject& parent, Vec3 position, bool steel) {
    GameObject* post = Block(parent, "Post", position + Vec3(0.f, 0.5f, 0.1f), {0.08f, 1.f, 0.08f},
                             {0.3f, 0.3f, 0.32f, 1.f}, false);
    (void)post;
    // The pivot sits 1 m up, at the post's top, and the plate is its child, so turning the pivot
    // tips the plate about its foot: the plate's centre is 0.45 above and its radius 0.4, which
    // leaves the rim 0.05 clear.
    GameObject* pivot = parent.GetScene().CreateObject(steel ? "Steel Plate" : "Target", &parent);
    pivot->GetTransform().SetLocalPosition(position + Vec3(0.f, 1.f, 0.f));
    if (steel) pivot->SetTag("Metal");
    pivot->AddComponent<Target>();
    GameObject* plate = parent.GetScene().CreateObject("Plate", pivot);
    plate->GetTransform().SetLocalPosition({0.f, 0.45f, 0.f});
    if (steel) plate->SetTag("Metal");
    parts::Parts p;
    const Vec4 white{0.92f, 0.9f, 0.86f, 1.f}, red{0.8f, 0.12f, 0.1f, 1.f};
    const Vec4 steelColour{0.45f, 0.47f, 0.5f, 1.f};
    const float rings[] = {0.8f, 0.62f, 0.44f, 0.26f, 0.1f};
    for (int i = 0; i < 5; ++i) {
        const Vec4 colour =
            steel ? (i % 2 ? steelColour * 0.7f : steelColour) : (i % 2 ? red : white);
        // `rings` holds diameters, largest first. Each smaller disc lies 4 mm nearer the shooter,
        // from -0.02 to -0.036, so it shows in front of the one before instead of sharing its
        // plane.
        parts::Tube(p, {0.f, 0.f, -0.02f - 0.004f * i}, rings[i] * 0.5f, 0.02f, colour, 24);
    }
    plate->AddComponent<engine::MeshRenderer>(engine::Mesh::Compose(p), parts::PieceMaterial());
    plate->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.8f, 0.04f});
}

void Crate(GameObject& parent, Vec3 position, float size) {
    GameObject* crate = Block(parent, "Crate", position, Vec3(size), {0.55f, 0.4f, 0.22f, 1.f});
    crate->AddComponent<engine::Rigidbody>()->SetMass(8.f);
}

void BuildLane(GameObject& root) {
    Block(root, "Floor", {0.f, -0.1f, 12.f}, {14.f, 0.2f, 32.f}, kConcrete);
    Block(root, "Back Wall", {0.f, 3.f, 26.f}, {14.f, 6.f, 0.4f}, kWall);
    Block(root, "Wall L", {-7.f, 3.f, 12.f}, {0.4f, 6.f, 32.f}, kWall * 0.92f);
    Block(root, "Wall R", {7.f, 3.f, 12.f}, {0.4f, 6.f, 32.f}, kWall * 0.92f);
    Block(root, "Bench", {0.f, 0.5f, 1.2f}, {6.f, 1.f, 0.5f}, {0.35f, 0.3f, 0.26f, 1.f});
    for (float x : {-4.6f, -2.3f, 2.3f, 4.6f})
        Block(root, "Lane Line", {x, 0.005f, 12.f}, {0.08f, 0.01f, 26.f}, {0.9f, 0.75f, 0.2f, 1.f},
              false);
    // The walls end at y 6, and so does the roof's underside (6.1 less half of 0.2). The lamps at
    // 5.97 are 0.06 thick and so touch it from below.
    Block(root, "Roof", {0.f, 6.1f, 12.f}, {14.4f, 0.2f, 32.f}, {0.3f, 0.3f, 0.32f, 1.f});
    static const auto glow = parts::Unlit({1.f, 0.97f, 0.88f, 1.f});
    for (int i = 0; i < 4; ++i) {
        GameObject* lamp = Block(root, "Lamp", {-4.5f + 3.f * i, 5.97f, 12.f}, {0.25f, 0.06f, 28.f},
                                 Vec4(1.f), false);
        lamp->GetComponent<engine::MeshRenderer>()->SetMaterial(glow);
    }
    PracticeTarget(root, {-3.4f, 0.f, 8.f}, false);
    PracticeTarget(root, {0.f, 0.f, 14.f}, false);
    PracticeTarget(root, {3.4f, 0.f, 20.f}, false);
    PracticeTarget(root, {-1.2f, 0.f, 20.f}, true);
    PracticeTarget(root, {1.5f, 0.f, 8.f}, true);
    Crate(root, {-5.5f, 0.4f, 6.f}, 0.8f);
    // The first crate's top is at 0.8 and this one's bottom at 0.85, so it starts just above and
    // drops onto the stack.
    Crate(root, {-5.4f, 1.2f, 6.1f}, 0.7f);
    Crate(root, {5.5f, 0.5f, 12.f}, 1.f);
    GameObject* light = root.GetScene().CreateObject("Range Light", &root);
    light->GetTransform().SetEulerAngles({55.f, 25.f, 0.f});
    light->AddComponent<engine::Light>()->SetIntensity(1.05f);
}

engine::ParticleSystem::Settings FlashParticles() {
    engine::ParticleSystem::Settings s;
    // Nothing is emitted until something plays the system, so a new weapon doesn't spark by
    // itself.
    s.playOnAwake = false;
    s.lifetime = {0.04f, 0.09f};
    s.speed = {1.f, 4.f};
    s.startSize = 0.05f;
    s.endSize = 0.12f;
    s.startColour = {1.f, 0.85f, 0.45f, 1.f};
    s.endColour = {1.f, 0.5f, 0.1f, 0.f};
    s.coneAngle = 12.f;
    s.radius = 0.005f;
    s.burstCount = 6;
    s.maxParticles = 64;
    s.blend = engine::ParticleBlend::Additive;
    return s;
}

// The muzzle's flash: a bright star of crossed blades and a spray of sparks.
void AddMuzzle(GameObject& muzzleObject, const WeaponTuning& tuning, float size) {
    GameObject* flash = muzzleObject.GetScene().CreateObject("Flash", &muzzleObject);
    parts::Parts star;
    const Vec4 hot{1.f, 0.92f, 0.6f, 1.f};
    // Each blade is centred on the axis and reaches out both ways, so four of them, 45 degrees
    // apart, make eight points.
    for (float roll : {0.f, 45.f, 90.f, 135.f})
        parts::Box(star, {0.f, 0.f, 0.03f}, {0.012f, 0.1f, 0.02f}, hot, {0.f, 0.f, roll});
    parts::Box(star, {0.f, 0.f, 0.06f}, {0.03f, 0.03f, 0.12f}, hot);
    // Only the star is scaled, by 3 for a launcher and 1.6 for the rest; the sparks keep their
    // size.
    flash->GetTransform().SetLocalScale(Vec3(size));
    static const auto glow = parts::Unlit({1.f, 0.95f, 0.75f, 1.f});
    flash->AddComponent<engine::MeshRenderer>(engine::Mesh::Compose(star), glow);
    GameObject* sparks = muzzleObject.GetScene().CreateObject("Flash Sparks", &muzzleObject);
    sparks->AddComponent<engine::ParticleSystem>(FlashParticles());
    auto* muzzle = muzzleObject.AddComponent<Muzzle>();
    muzzle->audioClipFire = AudioManagerService::Load(tuning.shotSound);
}

// Builds one weapon from its tuning entry. The order matters: the model comes first because it
// supplies the muzzle and magazine objects, and the muzzle must have its `Muzzle` component before
// the attachment manager's array is filled by looking it up, or the array would hold a null.
void AddWeapon(GameObject& inventory, const WeaponTuning& tuning) {
    GameObject* object = inventory.GetScene().CreateObject(tuning.name, &inventory);
    const WeaponModel model = BuildWeaponModel(*object, tuning.shape, tuning.colour);
    AddMuzzle(*model.muzzle, tuning, tuning.shape == WeaponShape::Launcher ? 3.f : 1.6f);
    GameObject* sights = inventory.GetScene().CreateObject("Iron Sights", object);
    auto* scope = sights->AddComponent<Scope>();
    scope->hidesCrosshair = tuning.shape == WeaponShape::Sniper;
    scope->multiplierFieldOfView = tuning.shape == WeaponShape::Sniper ? 0.45f : 1.f;
    auto* magazine = model.magazine->AddComponent<Magazine>();
    magazine->SetAmmunitionTotal(tuning.magazineSize);
    auto* manager = object->AddComponent<WeaponAttachmentManager>();
    manager->scopeDefaultBehaviour = scope;
    manager->muzzleArray = {model.muzzle->GetComponent<Muzzle>()};
    manager->magazineArray = {magazine};
    object->AddComponent<engine::Animator>(BuildWeaponController(tuning));
    auto* weapon = object->AddComponent<Weapon>(tuning);
    weapon->model = model;
    if (!tuning.picture.empty())
        weapon->spriteBody.texture = engine::Texture::FromFile(engine::Resources::ContentRoot() +
                                                               "/" + tuning.picture + ".png");
}

Character* BuildPlayer(GameObject& root, int equipped) {
    engine::Scene& scene = root.GetScene();
    GameObject* player = scene.CreateObject("Kit Player", &root);
    // The player stays inactive until its parts and references are in place, so that waking waits
    // for them. `RangeControls` shows why: it is added before `Character`, yet its `Awake` looks
    // for that component and would keep a null, and its `Update` would then do nothing.
    player->SetActive(false);
    player->GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
    // The controls come first, so the character reads this frame's keys.
    player->AddComponent<RangeControls>();
    auto* controller = player->AddComponent<engine::CharacterController>();
    controller->SetHeight(1.8f);
    controller->SetRadius(0.35f);
    // Half the height, so the capsule stands on the object's origin, from 0 to 1.8, with the eye
    // at 1.62 inside it.
    controller->SetCenter({0.f, 0.9f, 0.f});
    auto* character = player->AddComponent<Character>();
    player->AddComponent<Movement>();
    player->AddComponent<LowerWeapon>();
    player->AddComponent<CameraLook>();

    GameObject* eye = scene.CreateObject("Camera World", player);
    eye->SetTag("MainCamera");
    eye->GetTransform().SetLocalPosition({0.f, 1.62f, 0.f});
    auto* world = eye->AddComponent<engine::Camera>();
    world->SetDepth(20.f);
    world->SetNearClip(0.05f);
    // The world is drawn without the view-model layer, which the second camera draws alone. That
    // one comes later by its higher depth and clears only the depth buffer, so the world's colours
    // stay and the arms cover them even when a wall is nearer than the gun.
    world->SetCullingMask(~engine::LayerBit(layers::kViewModel));
    GameObject* depthObject = scene.CreateObject("Camera Depth", eye);
    auto* depth = depthObject->AddComponent<engine::Camera>();
    depth->SetDepth(21.f);
    depth->SetClear(engine::ClearFlags::DepthOnly);
    depth->SetNearClip(0.01f);
    depth->SetFarClip(5.f);
    depth->SetFieldOfView(character->fieldOfViewWeapon);
    depth->SetCullingMask(engine::LayerBit(layers::kViewModel));

    // The motions get an object of their own between the eye and the arms. Both cameras are
    // outside it, so moving it shifts the arms and weapon and leaves the view still.
    GameObject* motion = scene.CreateObject("View Motion", eye);
    motion->AddComponent<ViewMotions>();
    GameObject* armsObject = scene.CreateObject("Arms", motion);
    auto* animator = armsObject->AddComponent<engine::Animator>();
    armsObject->AddComponent<AnimationEventRelay>();
    GameObject* pivot = scene.CreateObject("Weapon Pivot", armsObject);
    auto* pose = armsObject->AddComponent<ArmsPose>();
    pose->arms = BuildArmsModel(*pivot, {0.28f, 0.32f, 0.22f, 1.f}, {0.13f, 0.13f, 0.14f, 1.f});
    GameObject* inventoryObject = scene.CreateObject("Inventory", pivot);
    auto* inventory = inventoryObject->AddComponent<Inventory>();
    for (const WeaponTuning& tuning : WeaponTuning::All()) AddWeapon(*inventoryObject, tuning);
    // This reaches the objects that exist now, so it comes after the last weapon. A part left off
    // the layer would be drawn by the world camera and missed by the weapon camera.
    armsObject->SetLayerRecursively(layers::kViewModel);

    character->inventory = inventory;
    character->cameraWorld = world;
    character->cameraDepth = depth;
    character->characterAnimator = animator;
    character->weaponIndexEquippedAtStart = equipped;
    player->SetActive(true);
    return character;
}

// Anchors at a single point keep the size fixed, and the pivot at the same point makes `position`
// the gap between matching corners: anchor (1, 0) with (-48, 40) leaves 48 to the parent's right
// edge and 40 to its bottom.
engine::RectTransform* Widget(GameObject& parent, const char* name, Vec2 anchor, Vec2 position,
                              Vec2 size) {
    GameObject* object = parent.GetScene().CreateObject(name, &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

engine::Text* Label(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                    float fontSize, engine::TextAnchor alignment) {
    GameObject& object = Widget(parent, name, anchor, position, size)->GetGameObject();
    auto* text = object.AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetWrap(false);
    return text;
}

void BuildHud(GameObject& root) {
    GameObject* canvasObject = root.GetScene().CreateObject("Kit HUD", &root);
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::RectTransform>()->Stretch();
    // The crosshair: four ticks with a dark edge, so they read on sky and wall alike.
    engine::RectTransform* cross =
        Widget(*canvasObject, "Crosshair", {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    // Upright ticks for top and bottom, flat ones for the sides, in the order of `names`. All four
    // start at the centre of a parent of no size.
    const Vec2 tickSizes[4] = {{4.f, 18.f}, {4.f, 18.f}, {18.f, 4.f}, {18.f, 4.f}};
    const char* names[4] = {"Top", "Bottom", "Left", "Right"};
    for (int i = 0; i < 4; ++i) {
        engine::RectTransform* tick =
            Widget(cross->GetGameObject(), names[i], {0.5f, 0.5f}, {0.f, 0.f}, tickSizes[i]);
        tick->SetPivot({0.5f, 0.5f});
        tick->GetGameObject().AddComponent<engine::Image>()->SetColor({1.f, 1.f, 1.f, 0.95f});
    }
    cross->GetGameObject().AddComponent<Crosshair>();
    // Bottom right: the weapon's picture over its rounds, on a dark plate.
    engine::RectTransform* plate =
        Widget(*canvasObject, "Ammunition", {1.f, 0.f}, {-48.f, 40.f}, {420.f, 220.f});
    plate->GetGameObject().AddComponent<engine::Image>()->SetColor({0.f, 0.f, 0.f, 0.4f});
    engine::RectTransform* picture =
        Widget(plate->GetGameObject(), "Weapon Picture", {0.5f, 1.f}, {0.f, -12.f}, {360.f, 100.f});
    picture->GetGameObject().AddComponent<engine::Image>()->SetPreserveAspect(true);
    picture->GetGameObject().AddComponent<ImageWeapon>();
    // Across the plate's 420, the rounds take 20 to 250 and are right-aligned, the slash 252 to
    // 288, and the reserve 292 to 412, left-aligned. Both numbers so stay next to the slash
    // however few digits they have.
    engine::Text* current = Label(plate->GetGameObject(), "Rounds", {0.f, 0.f}, {20.f, 10.f},
                                  {230.f, 100.f}, 84.f, engine::TextAnchor::MiddleRight);
    // `Label` has already added the text, which the counter's `Awake` looks up on this same
    // object.
    current->GetGameObject().AddComponent<TextAmmunitionCurrent>();
    Label(plate->GetGameObject(), "Slash", {0.f, 0.f}, {252.f, 22.f}, {36.f, 60.f}, 46.f,
          engine::TextAnchor::MiddleCenter)
        ->SetText("/");
    engine::Text* total = Label(plate->GetGameObject(), "Reserve", {0.f, 0.f}, {292.f, 22.f},
                                {120.f, 60.f}, 46.f, engine::TextAnchor::MiddleLeft);
    total->SetColor({0.8f, 0.8f, 0.8f, 1.f});
    total->GetGameObject().AddComponent<TextAmmunitionTotal>();
}

}  // namespace

// The services and effects are made before the player and the HUD, so they exist when those wake.
// Being children of the root, they go with the range, and the services then unregister themselves.
GameObject* FiringRange::Build(engine::Scene& scene, Vec3 origin, int equipped) {
    GameObject* root = scene.CreateObject(kRootName);
    root->GetTransform().SetPosition(origin);
    GameObject* services = scene.CreateObject("Kit Services", root);
    services->AddComponent<GameModeService>();
    services->AddComponent<AudioManagerService>();
    GameObject* effects = scene.CreateObject("Kit Effects", root);
    effects->AddComponent<ProjectilePool>();
    effects->AddComponent<ImpactEffects>();
    effects->AddComponent<Casings>();
    BuildLane(*root);
    BuildPlayer(*root, equipped);
    BuildHud(*root);
    return root;
}

// The lookup goes by the root's name, so a root that is renamed is no longer found.
Character* FiringRange::FindCharacter(const engine::Scene& scene) {
    GameObject* root = scene.Find(kRootName);
    return root ? root->GetComponentInChildren<Character>() : nullptr;
}

}  // namespace kit
