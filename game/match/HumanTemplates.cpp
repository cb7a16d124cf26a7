/*
 * Registers builder functions under prefab paths; each one furnishes the root object it is handed.
 * An ally's builder makes the body first, because the later steps look limbs up by path
 * ("Hips/Spine/ArmR") and hang colliders, joints, guns, sounds and the rescue zone on them. The
 * parts meet through strings: the guns name their projectile's template path, and the animator and
 * the procedural poses share a parameter name. A renamed limb or path therefore breaks a link that
 * the compiler can't check.
 */
#include "game/match/HumanTemplates.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralHumanoid.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/Resources.h"
#include "game/match/Footsteps.h"
#include "game/match/Human.h"
#include "game/match/HumanRebornTrigger.h"
#include "game/match/Layers.h"
#include "game/match/Projectile.h"
#include "game/match/ProjectileScript.h"
#include "game/match/SimpleWeapon.h"
#include "game/match/TemplateParts.h"
#include "game/tools/SoundEffects.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using Look = TemplateParts::Look;
using AC = engine::AnimatorController;

namespace {

// Built on the first call and then shared by every ally. It is const, so whatever differs between
// two humans has to live in their own Animator.
std::shared_ptr<const AC> HumanAnimator() {
    static const auto controller = [] {
        auto c = std::make_shared<AC>();
        // The transitions below refer to these parameters by name, so a trigger has to be spelled
        // the same in both places.
        c->parameters = {
            {"MoveSpeed", AC::ParameterType::Float},   {"WeaponType", AC::ParameterType::Int, -1.f},
            {"JumpStart", AC::ParameterType::Trigger}, {"JumpEnd", AC::ParameterType::Trigger},
            {"Aim", AC::ParameterType::Trigger},       {"Fire", AC::ParameterType::Trigger}};
        // Both states loop, so a human stays in Jump for as long as it is airborne and leaves it
        // on JumpEnd, not after a fixed time.
        AC::Layer base("Base");
        base.states = {AC::State("Move", 1.f, true), AC::State("Jump", 1.f, true)};
        base.transitions = {AC::Transition("Move", "Jump").When("JumpStart").Fade(0.2f),
                            AC::Transition("Jump", "Move").When("JumpEnd").Fade(0.2f)};
        // Weighed in by a pickup; the arms hold, aim and recoil on it.
        AC::Layer weapon("Weapon", 0.f);
        // Fire can be reached from Aim alone, so a shot needs the Aim trigger first. Fire is the
        // one state here not marked as looping: it plays through to exit time 1 and fades back to
        // Hold by itself, after which the next shot has to aim again.
        weapon.states = {AC::State("Hold", 1.f, true), AC::State("Aim", 1.f, true),
                         AC::State("Fire", 0.3f)};
        weapon.transitions = {AC::Transition("Hold", "Aim").When("Aim").Fade(0.15f),
                              AC::Transition("Aim", "Fire").When("Fire"),
                              AC::Transition("Fire", "Hold").AtExitTime(1.f).Fade(0.2f)};
        c->layers = {std::move(base), std::move(weapon)};
        return c;
    }();
    return controller;
}

engine::ProceduralHumanoid::Names HumanPoses() {
    engine::ProceduralHumanoid::Names names;
    // Must match the controller's float parameter, which drives the walking pose.
    names.speed = "MoveSpeed";
    names.fly = "";
    return names;
}

// One limb of the ragdoll: a box over its hanging shape, jointed to the limb above it.
void RagdollPart(GameObject& root, const char* path, float mass, bool joint) {
    GameObject* limb = root.Find(path);
    // A body without this limb is left as it is, and the other limbs are still set up.
    if (!limb) return;
    // The limb object is the pivot and its first child the visible shape. The shape's scale and
    // offset become the box's size and centre, so the collider covers the mesh while the body
    // still turns about the pivot. The shape must stay the first child.
    const engine::Transform& shape = limb->Child(0)->GetTransform();
    auto* box = limb->AddComponent<engine::BoxCollider>();
    box->SetSize(shape.LocalScale());
    box->SetCenter(shape.LocalPosition());
    limb->AddComponent<engine::Rigidbody>()->SetMass(mass);
    if (!joint) return;
    auto* hinge = limb->AddComponent<engine::CharacterJoint>();
    // Limbs hang along local -Y, so twist, up to 25 degrees, turns a limb about its own length,
    // and swing, up to 50, tilts it away from that line.
    hinge->SetAxis({0.f, -1.f, 0.f});
    hinge->SetSwingLimit(50.f);
    hinge->SetTwistLimit(25.f);
}

// Lists parents before children, so the limb above already has its Rigidbody when a joint is
// added. The hips start the chain and get no joint. The seven masses add up to 68, and the Ragdoll
// component comes last, once the bodies and joints it works with exist.
void Ragdoll(GameObject& root) {
    RagdollPart(root, "Hips", 15.f, false);
    RagdollPart(root, "Hips/Spine", 20.f, true);
    RagdollPart(root, "Hips/Spine/Head", 5.f, true);
    RagdollPart(root, "Hips/Spine/ArmL", 4.f, true);
    RagdollPart(root, "Hips/Spine/ArmR", 4.f, true);
    RagdollPart(root, "Hips/LegL", 10.f, true);
    RagdollPart(root, "Hips/LegR", 10.f, true);
    root.AddComponent<engine::Ragdoll>();
}

// Common ground for the particle effects here; callers override what differs. Speeds spread from
// 40% of `speed` up to all of it, and particles shrink to a fifth: the explosion's speed 9 and
// size 0.9 give 3.6 to 9 and an end size of 0.18. Continuous jets pass a count of 0 and set an
// emission rate instead.
engine::ParticleSystem::Settings Burst(Vec4 from, Vec4 to, int count, float size, float speed) {
    engine::ParticleSystem::Settings s;
    s.duration = 0.3f;
    s.burstCount = count;
    s.lifetime = {0.25f, 0.6f};
    s.speed = {speed * 0.4f, speed};
    s.startSize = size;
    s.endSize = size * 0.2f;
    s.startColour = from;
    s.endColour = to;
    s.shape = engine::EmitterShape::Sphere;
    s.blend = engine::ParticleBlend::Additive;
    return s;
}

struct WeaponLook {
    Loot::Type type;
    Vec3 size;  // the barrel hangs along the arm
    Vec4 colour;
    // Path of a template; it has to be one that Register() adds.
    const char* projectile;
    float impulse;
    SimpleWeapon::ShootDelayPreset delay;
};

// One gun per row, added under the arm in this order. The type also names the gun's object.
constexpr std::array<WeaponLook, 4> kWeapons{{
    {Loot::Type::Weapon_1,
     {0.07f, 0.22f, 0.12f},
     {0.15f, 0.15f, 0.17f, 1},
     "Prefabs/Projectiles/Bullet",
     70.f,
     {0.6f, 1.2f}},
    {Loot::Type::Weapon_2,
     {0.14f, 0.55f, 0.14f},
     {0.25f, 0.4f, 0.2f, 1},
     "Prefabs/Projectiles/Rocket",
     28.f,
     {2.5f, 4.f}},
    {Loot::Type::Weapon_3,
     {0.08f, 0.6f, 0.1f},
     {0.3f, 0.22f, 0.12f, 1},
     "Prefabs/Projectiles/Bullet",
     90.f,
     {0.3f, 0.7f}},
    {Loot::Type::Weapon_4,
     {0.16f, 0.38f, 0.16f},
     {0.45f, 0.3f, 0.1f, 1},
     "Prefabs/Projectiles/Rocket",
     22.f,
     {1.8f, 3.f}},
}};

// Adds one gun, with its muzzle and flash, to the arm and leaves it switched off. An ally carries
// the whole table at once, so arming it means activating a gun, not creating one.
void Weapon(GameObject& hand, const WeaponLook& look) {
    GameObject* gun = TemplateParts::Part(hand, NameOf(look.type).data(), {0.f, -0.5f, 0.05f},
                                          look.size, engine::Mesh::Box(), look.colour);
    GameObject* muzzle = hand.GetScene().CreateObject("Muzzle", gun);
    // Follows the barrel's length, so longer guns flash farther out: a length of 0.22 puts the
    // muzzle at y -0.27, one of 0.6 at -0.65.
    muzzle->GetTransform().SetLocalPosition({0.f, -look.size.y - 0.05f, 0.f});
    // The flash sprays along the barrel (local -Y).
    muzzle->GetTransform().SetLocalRotation(engine::EulerDegrees({90.f, 0.f, 0.f}));
    auto flash = Burst({1.f, 0.9f, 0.4f, 1.f}, {1.f, 0.4f, 0.05f, 0.f}, 10, 0.18f, 4.f);
    flash.lifetime = {0.05f, 0.1f};
    flash.shape = engine::EmitterShape::Cone;
    // Otherwise the gun would flash whenever it is brought out; the flash has to be played for
    // each shot.
    flash.playOnAwake = false;
    muzzle->AddComponent<engine::ParticleSystem>(flash);
    SimpleWeapon::Settings settings{look.type, look.projectile, look.impulse, look.delay,
                                    engine::kAllLayers};
    gun->AddComponent<SimpleWeapon>(settings);
    gun->SetActive(false);
}

// The template's flames under the jetpack: a downward jet while flying.
void JetpackFlames(GameObject& root) {
    // Reshapes the emitter the body already has and adds none, so the Flames object must come with
    // its ParticleSystem. A body without that object is left alone.
    GameObject* flames = root.Find("Hips/Spine/Jetpack/Flames");
    if (!flames) return;
    flames->GetTransform().SetLocalRotation(engine::EulerDegrees({90.f, 0.f, 0.f}));
    auto jet = Burst({1.f, 0.75f, 0.2f, 1.f}, {0.9f, 0.2f, 0.f, 0.f}, 0, 0.35f, 5.f);
    jet.blend = engine::ParticleBlend::Alpha;  // stays orange against a bright sky
    jet.looping = true;
    jet.playOnAwake = false;
    // With lifetimes of 0.15 to 0.3 s, this rate keeps roughly 10 to 21 particles in the air.
    jet.emissionRate = 70.f;
    jet.lifetime = {0.15f, 0.3f};
    jet.shape = engine::EmitterShape::Cone;
    jet.coneAngle = 12.f;
    flames->GetComponent<engine::ParticleSystem>()->SetSettings(jet);
}

// Hung on the hips, not the root, so the sign goes where the ragdoll's hips fall.
void HelpSign(GameObject& root) {
    GameObject* sign = root.GetScene().CreateObject("HelpMessage", root.Find("Hips"));
    sign->AddComponent<engine::TextLabel>("HELP!", Vec4(1.f, 0.25f, 0.2f, 1.f))->SetSize(0.5f);
    sign->SetActive(false);
}

// Also under the hips, so the zone surrounds the fallen body and not the spot where it was hit.
// The sphere goes on before HumanRebornTrigger, which holds a reference to such a collider.
void RebornZone(GameObject& root) {
    GameObject* zone = root.GetScene().CreateObject("RebornTrigger", root.Find("Hips"));
    auto* sphere = zone->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1.5f);
    sphere->SetTrigger(true);
    zone->AddComponent<HumanRebornTrigger>();
}

// The jetpack's roar, started and stopped with its flames.
void JetpackSound(GameObject& root) {
    GameObject* sound = root.GetScene().CreateObject("JetpackSound", root.Find("Hips/Spine"));
    SoundEffects::AddSource(*sound, "Jetpack", 3.f, 45.f)->SetLoop(true);
}

// The order matters: the body comes first, since the steps after it find limbs by path, and Human
// last, when the animator, ragdoll, guns, sign and zone it has to work with are in place.
void Ally(GameObject& root, const Look& look) {
    root.SetTag("Human");
    TemplateParts::HumanBody(root, look);
    TemplateParts::Controller(root);
    TemplateParts::Label(root, 2.15f);
    root.AddComponent<engine::Animator>(HumanAnimator());
    root.AddComponent<engine::ProceduralHumanoid>(HumanPoses());
    auto* sound = root.AddComponent<engine::AudioSource>();
    // Fully positional, so the voice fades with distance from the listener.
    sound->SetSpatialBlend(1.f);
    sound->SetMaxDistance(40.f);
    Ragdoll(root);
    JetpackFlames(root);
    JetpackSound(root);
    Footsteps::AddTo(root);
    // The guns go on the arm, the parent of the shape found here. The shape is scaled to the
    // limb's size, and a gun placed under it would be stretched along with it.
    if (GameObject* hand = root.Find("Hips/Spine/ArmR/Shape"))
        for (const WeaponLook& weapon : kWeapons) Weapon(*hand->Parent(), weapon);
    HelpSign(root);
    RebornZone(root);
    root.AddComponent<Human>();
}

void Bullet(GameObject& root) {
    TemplateParts::Part(root, "Mesh", {0.f, 0.05f, 0.f}, Vec3(0.1f), engine::Mesh::Sphere(8, 4),
                        {1.f, 0.85f, 0.3f, 1.f});
    root.AddComponent<engine::SphereCollider>()->SetRadius(0.05f);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(0.05f);
    // A body this small and fast could pass through a thin wall between two physics steps if only
    // its end positions were tested.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    root.AddComponent<Projectile>();
}

void Rocket(GameObject& root) {
    TemplateParts::Part(root, "Mesh", {0.f, 0.06f, 0.f}, {0.12f, 0.12f, 0.4f}, engine::Mesh::Box(),
                        {0.3f, 0.35f, 0.3f, 1.f});
    // Same size as the mesh above, long side along z; change the two together.
    root.AddComponent<engine::BoxCollider>()->SetSize({0.12f, 0.12f, 0.4f});
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(1.f);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    GameObject* smoke = root.GetScene().CreateObject("Smoke", &root);
    // A burst count of 0 turns the preset into a steady trail of 40 particles a second. It hangs
    // on the rocket as a child, so it moves and goes with it.
    auto trail = Burst({0.8f, 0.8f, 0.8f, 0.6f}, {0.5f, 0.5f, 0.5f, 0.f}, 0, 0.25f, 0.5f);
    trail.looping = true;
    trail.emissionRate = 40.f;
    trail.blend = engine::ParticleBlend::Alpha;
    smoke->AddComponent<engine::ParticleSystem>(trail);
    auto* rocket = root.AddComponent<ProjectileScript>();
    rocket->force = 0.f;  // the weapon gives it its speed
    rocket->radius = 7.f;
    rocket->usesParticles = true;
}

// A burst of particles and, where it is heard, its sound as it appears.
struct EffectSound {
    // Only the pointer is copied into the registered builder, so it must point to a string that
    // lasts, such as a literal.
    const char* name;
    float near, far;
};

// The builder runs after this call has returned, so it captures its settings and sound by value.
void Effect(const char* path, engine::ParticleSystem::Settings settings, EffectSound sound) {
    engine::Resources::RegisterTemplate(path, [settings, sound](GameObject& root) {
        root.AddComponent<engine::ParticleSystem>(settings);
        SoundEffects::AddSource(root, sound.name, sound.near, sound.far)->SetPlayOnEnable(true);
    });
}

// A row's index is the number in its template's name. Level::SpawnHuman draws from 0 to 9, so
// adding or removing a row means changing that range too.
constexpr std::array<Look, 10> kAllies{{
    {{0.95f, 0.8f, 0.65f, 1},
     {0.85f, 0.2f, 0.2f, 1},
     {0.2f, 0.25f, 0.45f, 1},
     {0.25f, 0.15f, 0.05f, 1}},
    {{0.55f, 0.38f, 0.26f, 1},
     {0.95f, 0.75f, 0.2f, 1},
     {0.15f, 0.15f, 0.15f, 1},
     {0.05f, 0.05f, 0.05f, 1}},
    {{0.85f, 0.65f, 0.5f, 1},
     {0.2f, 0.7f, 0.35f, 1},
     {0.45f, 0.35f, 0.25f, 1},
     {0.85f, 0.7f, 0.3f, 1}},
    {{0.4f, 0.27f, 0.18f, 1},
     {0.55f, 0.3f, 0.75f, 1},
     {0.3f, 0.3f, 0.35f, 1},
     {0.1f, 0.08f, 0.06f, 1}},
    {{0.98f, 0.85f, 0.72f, 1},
     {0.95f, 0.5f, 0.15f, 1},
     {0.1f, 0.3f, 0.55f, 1},
     {0.7f, 0.25f, 0.1f, 1}},
    {{0.7f, 0.5f, 0.35f, 1},
     {0.15f, 0.6f, 0.7f, 1},
     {0.6f, 0.55f, 0.45f, 1},
     {0.2f, 0.12f, 0.08f, 1}},
    {{0.9f, 0.72f, 0.58f, 1},
     {0.9f, 0.9f, 0.9f, 1},
     {0.25f, 0.2f, 0.2f, 1},
     {0.55f, 0.55f, 0.55f, 1}},
    {{0.6f, 0.42f, 0.3f, 1},
     {0.75f, 0.15f, 0.45f, 1},
     {0.2f, 0.35f, 0.2f, 1},
     {0.05f, 0.05f, 0.1f, 1}},
    {{0.88f, 0.7f, 0.55f, 1},
     {0.3f, 0.3f, 0.32f, 1},
     {0.65f, 0.5f, 0.3f, 1},
     {0.95f, 0.85f, 0.55f, 1}},
    {{0.5f, 0.34f, 0.22f, 1},
     {0.4f, 0.75f, 0.2f, 1},
     {0.35f, 0.2f, 0.45f, 1},
     {0.15f, 0.1f, 0.05f, 1}},
}};

}  // namespace

// For bodies built elsewhere from the same limbs; the body has to exist before this call.
void HumanTemplates::AddRagdoll(GameObject& root) {
    Ragdoll(root);
}

// Gives another body the allies' flames; they stay off until something plays them.
void HumanTemplates::SetUpJetpackFlames(GameObject& root) {
    JetpackFlames(root);
}

// Has to run before anything instantiates these paths. The index is captured by value, since the
// loop variable is gone by the time a builder uses it.
void HumanTemplates::Register() {
    for (int i = 0; i < static_cast<int>(kAllies.size()); ++i)
        engine::Resources::RegisterTemplate("Prefabs/Players/Allies/Allies_" + std::to_string(i),
                                            [i](GameObject& root) { Ally(root, kAllies[i]); });
    engine::Resources::RegisterTemplate("Prefabs/Projectiles/Bullet", Bullet);
    engine::Resources::RegisterTemplate("Prefabs/Projectiles/Rocket", Rocket);
    Effect("Prefabs/Effects/Explosion",
           Burst({1.f, 0.8f, 0.3f, 1.f}, {0.6f, 0.1f, 0.f, 0.f}, 60, 0.9f, 9.f),
           {"ExplosionNear", 8.f, 150.f});
    Effect("Prefabs/Effects/BloodImpact",
           Burst({0.8f, 0.05f, 0.05f, 1.f}, {0.4f, 0.f, 0.f, 0.f}, 14, 0.12f, 3.f),
           {"Hit", 3.f, 40.f});
}
