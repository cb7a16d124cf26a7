#pragma once
// Low-poly guns built from boxes and tubes, barrel along +Z, the firing hand's grip at the
// origin, sizes in metres. Each shape reads as its kind at a glance: the pistol's slide, the
// rifle's curved magazine and stock, the SMG's stubby body and foregrip, the shotgun's long
// tube and pump, the sniper's scope and bolt, the launcher's fat tube and warhead.
// The parts that move (slide, magazine, pump, bolt) are objects of their own.
#include "engine/core/GameObject.h"

namespace kit {

// In the store's order of weapon categories.
enum class WeaponShape { Pistol, Rifle, Sniper, Launcher, SMG, Shotgun };
inline constexpr int kWeaponShapeCount = 6;
const char* WeaponShapeName(WeaponShape shape);

struct WeaponModel {
    engine::GameObject* body = nullptr;
    engine::GameObject* magazine = nullptr;
    // The slide, pump or bolt; null when the shape has none.
    engine::GameObject* action = nullptr;
    // Empties at the muzzle, the ejection port and where the supporting hand holds.
    engine::GameObject* muzzle = nullptr;
    engine::GameObject* ejectionPort = nullptr;
    engine::GameObject* supportHand = nullptr;
    // Height of the sight line above the origin.
    float sightHeight = 0.06f;
    // Where the hip carry moves the gun from the kit's usual hold: a launcher rides forward
    // on the shoulder, out of the middle of the view.
    engine::Vec3 holdOffset{0.f};
};

// Builds the gun under `root`, `scale` times life size, its trim painted in `accent`.
WeaponModel BuildWeaponModel(engine::GameObject& root, WeaponShape shape, engine::Vec4 accent,
                             float scale = 1.f);

}  // namespace kit
