/*
 * Opens and closes a firing range apart from the maps, drives its character from the console and
 * dumps its state. `kit.range` has to come first: the commands on the character look it up through
 * Character on each run and refuse with a hint when there is none. They then either set held input
 * on it or ask it for an action. The range and the match take turns: opening leaves the match and
 * hides the menu and the lobby, and closing goes back through MatchFlow::LeaveMatch.
 */
#include "app/commands/KitCommands.h"

#include "app/commands/ParseNumber.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/match/Map.h"
#include "game/ui/Interface.h"
#include "game/ui/MatchFlow.h"
#include "kit/bullets/Casings.h"
#include "kit/bullets/ImpactEffects.h"
#include "kit/bullets/Projectile.h"
#include "kit/bullets/Target.h"
#include "kit/character/CameraLook.h"
#include "kit/character/Character.h"
#include "kit/motion/ViewMotions.h"
#include "kit/range/FiringRange.h"
#include "kit/weapons/Attachments.h"
#include "kit/weapons/InventoryBehaviour.h"
#include "kit/weapons/MagazineBehaviour.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponAttachmentManagerBehaviour.h"

using engine::Console;
using nlohmann::json;

namespace {

// Far from the maps and the lobby, so the range never meets either.
constexpr engine::Vec3 kRangeOrigin{0.f, 0.f, -2000.f};

// The range's character, or null with the reason in `out`.
kit::Character* Character(const engine::Scene& scene, std::string& out) {
    kit::Character* character = kit::FiringRange::FindCharacter(scene);
    if (!character) out = "no firing range: run kit.range first";
    return character;
}

// True when there was a range to close.
bool CloseRange(engine::Scene& scene) {
    engine::GameObject* range = scene.Find(kit::FiringRange::kRootName);
    if (!range) return false;
    // Deactivating first takes the range out of play at once, whenever Destroy gets round to
    // freeing it.
    range->SetActive(false);
    engine::Destroy(range);
    return true;
}

// The match, if any, is left as the menu leaves it (its round clock stopped with it), then the
// menu and the lobby make way for the range.
void OpenRange(engine::Scene& scene, int equipped) {
    // An open range goes first, so running `kit.range` twice gives a fresh one and not two under
    // the same root name.
    CloseRange(scene);
    std::string problem;
    // Leaving the match must come before the hiding below, because it brings back the menu and the
    // lobby. A refusal is logged and the range opens all the same.
    if (Map::Instance() && !MatchFlow::LeaveMatch(problem))
        engine::Log::Warning("kit.range: ", problem);
    if (Interface* ui = Interface::Instance())
        for (WindowCore* window : {ui->Windows().Menu.Get(), ui->Windows().Game.Get()})
            if (window) window->Hide();
    if (Map* map = Map::Instance()) map->ShowLobby(false);
    kit::FiringRange::Build(scene, kRangeOrigin, equipped);
}

json Vec(engine::Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

// No attachment manager gives null for the whole entry; a manager with an empty slot gives null
// for that slot alone.
json Attachments(const kit::WeaponBehaviour& weapon) {
    const auto* manager = weapon.GetAttachmentManager();
    if (!manager) return json();
    const auto name = [](const engine::Component* c) {
        return c ? json(c->GetGameObject().Name()) : json();
    };
    return {{"scope", name(manager->GetEquippedScope())},
            {"magazine", name(manager->GetEquippedMagazine())},
            {"muzzle", name(manager->GetEquippedMuzzle())},
            {"laser", name(manager->GetEquippedLaser())},
            {"grip", name(manager->GetEquippedGrip())}};
}

json Weapon(const kit::WeaponBehaviour& weapon) {
    return {{"name", weapon.GetGameObject().Name()},
            {"rounds", weapon.GetAmmunitionCurrent()},
            {"capacity", weapon.GetAmmunitionTotal()},
            {"automatic", weapon.IsAutomatic()},
            {"boltAction", weapon.IsBoltAction()},
            {"rateOfFire", weapon.GetRateOfFire()},
            {"spread", weapon.GetSpread()},
            {"attachments", Attachments(weapon)}};
}

// The whole section is null when no range is open; with a range but no weapon in hand, just
// `weapon` is null.
json Describe(const engine::Scene& scene) {
    const kit::Character* character = kit::FiringRange::FindCharacter(scene);
    if (!character) return json();
    // The count and the indices are read from kit::Inventory, so what the character returns is
    // cast to it. If it is absent or of another type the count is 0 and the indices are -1, where
    // 0 would read as a real slot.
    const auto* inventory = dynamic_cast<const kit::Inventory*>(character->GetInventory());
    const kit::WeaponBehaviour* weapon = character->GetEquippedWeapon();
    json out = {{"inventory",
                 {{"count", inventory ? inventory->Count() : 0},
                  {"equipped", inventory ? inventory->GetEquippedIndex() : -1},
                  {"last", inventory ? inventory->GetLastIndex() : -1},
                  {"next", inventory ? inventory->GetNextIndex() : -1}}},
                {"weapon", weapon ? Weapon(*weapon) : json()},
                {"aiming", character->IsAiming()},
                {"aimingAlpha", character->AimingAlpha()},
                {"running", character->IsRunning()},
                {"reloading", character->IsReloading()},
                {"bolting", character->IsBolting()},
                {"holstered", character->IsHolstered()},
                {"shotsFired", character->GetShotsFired()},
                {"fieldOfView",
                 character->GetCameraWorld() ? character->GetCameraWorld()->FieldOfView() : 0.f}};
    // The `viewMotion` and `look` keys are left out when their component is missing, unlike the
    // counters below, which fall back to 0.
    if (const auto* motions =
            character->GetGameObject().GetComponentInChildren<kit::ViewMotions>()) {
        const kit::MotionOffset total = motions->Total();
        // The first two entries come from the total; of the separate motions, recoil and sway
        // print their rotation alone and bob its position alone.
        out["viewMotion"] = {{"position", Vec(total.position)},
                             {"rotation", Vec(total.rotation)},
                             {"recoil", Vec(motions->recoil.Offset().rotation)},
                             {"sway", Vec(motions->sway.Offset().rotation)},
                             {"bob", Vec(motions->bob.Offset().position)}};
    }
    if (const auto* look = character->GetComponent<kit::CameraLook>())
        out["look"] = {{"yaw", look->Yaw()}, {"pitch", look->Pitch()}};
    const auto* impacts = kit::ImpactEffects::Instance();
    const auto* casings = kit::Casings::Instance();
    const auto* bullets = kit::ProjectilePool::Instance();
    out["impacts"] = impacts ? impacts->LiveCount() : 0;
    out["casings"] = casings ? casings->LiveCount() : 0;
    out["bulletsInFlight"] = bullets ? bullets->FlyingCount() : 0;
    // Hits are added up over the targets found in the scene, so three targets with 2, 0 and 5 hits
    // print 7.
    int hits = 0;
    for (const kit::Target* target : scene.FindObjectsOfType<kit::Target>()) hits += target->Hits();
    out["targetHits"] = hits;
    return out;
}

// A command on the range's character taking no arguments.
Console::Command OnCharacter(engine::Scene& scene, const char* name, const char* help,
                             void (*act)(kit::Character&)) {
    // The character is looked up when the command runs, not when it is registered, so the command
    // goes on working after the range is closed and opened again. `act` is a plain function
    // pointer copied into the handler, so the lambdas passed in can't capture anything.
    return {name, "", help, 0, 0, [&scene, act](const Console::Args&, std::string& out) {
                kit::Character* character = Character(scene, out);
                if (!character) return false;
                act(*character);
                return true;
            }};
}

}  // namespace

void RegisterKitCommands(Console& console, engine::Scene& scene) {
    console.Register({"kit.range", "[weapon index]",
                      "open the kit's firing range (in place of a map), holding that weapon", 0, 1,
                      [&scene](const Console::Args& a, std::string& out) {
                          int equipped = 2;
                          // The emptiness test guards a[0]: with no argument the index stays 2. A
                          // word that isn't a number is refused before anything is closed or
                          // opened.
                          if (!a.empty() && !ParseNumber(a[0], equipped))
                              return out = "say a weapon index", false;
                          OpenRange(scene, equipped);
                          return true;
                      }});
    console.Register({"kit.close", "", "close the firing range and go back to the menu", 0, 0,
                      [&scene](const Console::Args&, std::string& out) {
                          if (!CloseRange(scene)) return out = "no firing range is open", false;
                          // Back where a player lands after a match: the menu over its lobby.
                          std::string problem;
                          // By now the range has been closed, so a refusal to leave the match is
                          // logged and the command still succeeds.
                          if (Map::Instance() && !MatchFlow::LeaveMatch(problem))
                              engine::Log::Warning("kit.close: ", problem);
                          return true;
                      }});
    console.Register({"kit.fire", "[seconds]",
                      "pull the trigger once, or hold it that long (automatics keep firing)", 0, 1,
                      [&scene](const Console::Args& a, std::string& out) {
                          float seconds = 0.f;
                          // With no argument the hold is 0 seconds, which stands for a single
                          // pull. A negative time is refused, and the number is checked before the
                          // character, so a bad number is reported even with no range open.
                          if (!a.empty() && (!ParseNumber(a[0], seconds) || seconds < 0.f))
                              return out = "say how many seconds to hold", false;
                          kit::Character* character = Character(scene, out);
                          if (!character) return false;
                          character->HoldTrigger(seconds);
                          return true;
                      }});
    console.Register({"kit.aim", "0|1", "stop or start aiming down the sights", 1, 1,
                      [&scene](const Console::Args& a, std::string& out) {
                          if (a[0] != "0" && a[0] != "1") return out = "say 0 or 1", false;
                          kit::Character* character = Character(scene, out);
                          if (!character) return false;
                          // The command sets the held button, not a timed press, so a script that
                          // sends 1 must send 0 to lower the sights.
                          character->HoldingButtonAim = a[0] == "1";
                          return true;
                      }});
    console.Register(OnCharacter(scene, "kit.reload", "reload the held weapon when allowed",
                                 [](kit::Character& c) { c.TryReload(); }));
    console.Register(OnCharacter(scene, "kit.inspect", "look the held weapon over",
                                 [](kit::Character& c) { c.TryInspect(); }));
    console.Register(OnCharacter(scene, "kit.holster", "put the weapon away, or take it out",
                                 [](kit::Character& c) { c.TryHolster(); }));
    console.Register(
        OnCharacter(scene, "kit.next", "switch to the next weapon",
                    [](kit::Character& c) { c.SwitchWeapon(c.GetInventory()->GetNextIndex()); }));
    console.Register({"kit.switch", "<index>", "switch to the weapon at that inventory index", 1, 1,
                      [&scene](const Console::Args& a, std::string& out) {
                          int index = 0;
                          if (!ParseNumber(a[0], index))
                              return out = "say an inventory index", false;
                          kit::Character* character = Character(scene, out);
                          if (!character) return false;
                          character->SwitchWeapon(index);
                          return true;
                      }});
    console.Register({"kit.look", "<dx> <dy>", "turn the view by degrees (right, up) in one frame",
                      2, 2, [&scene](const Console::Args& a, std::string& out) {
                          engine::Vec2 look;
                          if (!ParseNumber(a[0], look.x) || !ParseNumber(a[1], look.y))
                              return out = "say two numbers of degrees", false;
                          kit::Character* character = Character(scene, out);
                          if (!character) return false;
                          // The look input is set here and cleared by a task after one frame; left
                          // set, it would go on turning the view past the degrees asked for.
                          character->SetInputLook(look);
                          // The character goes in as a parameter and not as a capture: the lambda
                          // is a temporary that dies at the end of this statement, while the
                          // coroutine resumes a frame later. Parameters are copied into the
                          // coroutine's own frame; captures would be read through the dead lambda.
                          character->StartTask([](kit::Character* c) -> engine::Task {
                              co_await engine::NextFrame();
                              c->SetInputLook(engine::Vec2(0.f));
                          }(character));
                          return true;
                      }});
    console.Register({"kit.move", "<x> <y>", "hold the movement input (-1..1 each; 0 0 stops)", 2,
                      2, [&scene](const Console::Args& a, std::string& out) {
                          engine::Vec2 move;
                          if (!ParseNumber(a[0], move.x) || !ParseNumber(a[1], move.y))
                              return out = "say two numbers from -1 to 1", false;
                          kit::Character* character = Character(scene, out);
                          if (!character) return false;
                          // Each axis is clamped by itself, so `3 0.5` becomes 1 and 0.5: numbers
                          // out of range are limited, not refused. Nothing here clears the input
                          // afterwards, which is why `0 0` is needed to stop.
                          character->SetInputMovement(
                              glm::clamp(move, engine::Vec2(-1.f), engine::Vec2(1.f)));
                          return true;
                      }});
    console.AddDumpSection("kit", [&scene] { return Describe(scene); });
}
