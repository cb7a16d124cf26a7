/*
 * Lets the console hand a pickup to the user's player and dump that player's state and the layout
 * of the on-screen controls. The player is looked up again on each command and dump through the
 * map and its current level, so nothing here holds a pointer from one match to the next. When that
 * lookup fails, the command returns false with a reason and the `player` section is null; the
 * layout section does not depend on a player.
 */
#include "app/commands/PlayerCommands.h"

#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/player/Character.h"
#include "game/player/Movement.h"
#include "game/player/Player.h"
#include "game/ui/match/HudLayout.h"
#include "game/ui/match/HudLayoutWindow.h"

using engine::Console;
using nlohmann::json;

namespace {

// Returns null when there is no map, no current level or no user, and also when the level's user
// is not a Player. The cast of a null user gives null again, so callers need one check.
Player* User() {
    const Map* map = Map::Instance();
    const Level* level = map ? map->CurrentLevel.Get() : nullptr;
    return level ? dynamic_cast<Player*>(level->User()) : nullptr;
}

json Vector(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}

json Describe(const Player& player) {
    // The character, its weapon and the movement component may each be missing. Their fields then
    // fall back to 0, false or an empty list, so the dump keeps the same keys either way.
    const Character* character = player.CharacterCore;
    const Character::Weapon* weapon = character ? character->Equipped() : nullptr;
    const auto* movement = player.GetComponent<Movement>();
    json magazines = json::array();
    if (weapon)
        for (std::size_t i = 0; i < weapon->magazines.size(); ++i)
            magazines.push_back({{"capacity", weapon->magazines[i].capacity},
                                 {"used", weapon->magazines[i].used},
                                 {"active", static_cast<int>(i) == weapon->magazineIndex}});
    return {{"side", NameOf(player.PlayerType())},
            {"health", player.Health()},
            {"invulnerable", !player.CanGetDamage()},
            {"JumpTime", player.JumpTime},
            {"jetpackFlying", player.JetpackFlying()},
            {"runEnergy", player.RunEnergy()},
            {"InfinitySpeed", player.InfinitySpeed},
            {"view", player.ThirdPersonView() ? "third" : "first"},
            {"weaponId", player.WeaponId()},
            {"skin", player.WornSkin()},
            {"rounds", weapon ? weapon->ammunitionCurrent : 0},
            {"reserve", character ? character->ReserveRounds() : 0},
            {"magazines", magazines},
            {"aiming", character && character->IsAiming()},
            {"holdingAim", character && character->HoldingButtonAim},
            {"reloading", character && character->IsReloading()},
            {"running", character && character->IsRunning()},
            {"pitch", character ? character->Pitch() : 0.f},
            {"yaw", player.GetTransform().EulerAngles().y},
            {"position", Vector(player.GetTransform().Position())},
            {"velocity", Vector(movement ? movement->GetVelocity() : engine::Vec3(0.f))},
            {"grounded", movement && movement->IsGrounded()},
            {"score", player.PlayerInfo() ? player.PlayerInfo()->Score : 0},
            {"coins", player.UserData.Coins}};
}

// The controls' arrangement: as stored, and in the editor while it is open.
json DescribeHudLayout() {
    json out = {{"stored", HudLayout::Stored().ToJson()}, {"editorOpen", false}};
    // `selected` and `edited` are added only while the editor is open, so a reader should check
    // `editorOpen` before using them.
    if (const HudLayoutWindow* editor = HudLayoutWindow::Find(); editor && editor->Opened()) {
        out["editorOpen"] = true;
        out["selected"] = editor->Selected();
        out["edited"] = editor->Edited().ToJson();
    }
    return out;
}

}  // namespace

void RegisterPlayerCommands(Console& console, engine::Scene&) {
    console.Register({"player.give", "<Loot.Type>",
                      "the user's participant picks up a pickup (Jump, Weapon_1.., Coin, ...)", 1,
                      1, [](const Console::Args& a, std::string& out) {
                          const auto type = EnumFromName<Loot::Type>(a[0]);
                          // The name is checked before the player, so a misspelt pickup is
                          // reported as such even when no match is being played.
                          if (!type) return out = "no pickup named " + a[0], false;
                          Player* player = User();
                          if (!player) return out = "no match is being played", false;
                          player->PickUpLoot(*type);
                          return true;
                      }});
    console.AddDumpSection("player", []() -> json {
        const Player* player = User();
        return player ? Describe(*player) : json(nullptr);
    });
    console.AddDumpSection("hudLayout", [] { return DescribeHudLayout(); });
}
