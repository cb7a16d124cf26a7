#pragma once
// A weapon's authored settings, read from the content's "Weapons" data file: how it fires,
// reloads, moves and kicks, what it looks like. Fields missing from a record keep the
// defaults below.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "kit/models/WeaponModels.h"

namespace kit {

struct WeaponTuning {
    std::string name = "Rifle";
    WeaponShape shape = WeaponShape::Rifle;
    bool automatic = false;
    bool boltAction = false;
    int shotCount = 1;
    float spread = 0.25f;             // degrees of scatter at the view's centre
    float projectileImpulse = 400.f;  // metres per second
    float roundsPerMinutes = 200.f;
    bool cycledReload = false;
    bool canReloadWhenFull = true;
    bool automaticReloadOnEmpty = false;
    float automaticReloadOnEmptyDelay = 0.25f;
    bool canReloadAimed = true;
    float multiplierMovementSpeed = 1.f;
    float fieldOfViewMultiplierAim = 0.8f;
    int magazineSize = 30;
    float damage = 10.f;
    float reloadSeconds = 1.6f;
    float reloadEmptySeconds = 2.f;
    float recoilKick = 1.f;  // scales the recoil motion
    engine::Vec4 colour{0.22f, 0.23f, 0.26f, 1.f};
    std::string shotSound;  // content reference, "Sounds/Weapons/Shot_Weapon_3"
    std::string reloadSound;
    std::string picture;  // content reference, "Sprites/Weapons/Weapon_3"

    // Records of a data file's text; on a broken file or record, `error` says what is wrong
    // and the records read so far are returned.
    static std::vector<WeaponTuning> Parse(const std::string& text, std::string& error);
    // The records of the content's "Weapons" file, read once; a fault is logged with the
    // file's path, and one default record stands in for a missing or empty file.
    static const std::vector<WeaponTuning>& All();
    // The record of that name, or null.
    static const WeaponTuning* Find(const std::string& name);
};

}  // namespace kit
