/*
 * Lets a tester hand a pickup to a participant or kill one by name, and prints the computer-driven
 * humans in the dump. Both commands find their target through FindByName, which searches the
 * scene's players and then the user's, so they can reach the user as well. The `humans` section
 * reads the loaded level's own list instead and doesn't look the user up.
 */
#include "app/commands/HumanCommands.h"

#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/SimpleWeapon.h"
#include "game/player/Player.h"

using engine::Console;
using nlohmann::json;

namespace {

// Every participant in the scene: the computer-driven ones and the user's.
std::vector<IPlayer*> Participants(const engine::Scene& scene) {
    std::vector<IPlayer*> out;
    for (PlayersCore* player : scene.FindObjectsOfType<PlayersCore>(true)) out.push_back(player);
    if (Player* user = Player::Instance()) out.push_back(user);
    return out;
}

// The match is exact and the first one wins. The user's player comes last in the list, so a
// computer-driven participant with the same name is taken before it. Participants without
// PlayerInfo can't be found by name.
IPlayer* FindByName(const engine::Scene& scene, const std::string& name) {
    for (IPlayer* player : Participants(scene))
        if (player->PlayerInfo() && player->PlayerInfo()->Name == name) return player;
    return nullptr;
}

// `target` says whether there is one, not which, and `corners` is a count. Empty hands print as
// the name of Loot::Type::None with 0 rounds, the same rounds as an empty weapon, so `weapon` is
// what tells the two apart.
json Describe(const Human& human) {
    const SimpleWeapon* weapon = human.CurrentWeapon();
    const engine::Vec3 p = human.GetTransform().Position();
    return {{"name", human.PlayerInfo() ? human.PlayerInfo()->Name : ""},
            {"health", human.Health()},
            {"phase", human.Phase()},
            {"position", {p.x, p.y, p.z}},
            {"path",
             {{"status", engine::NavPathStatusName(human.Path().status)},
              {"corners", human.Path().corners.size()}}},
            {"speed", human.MoveSpeed()},
            {"target", human.TargetNextbot() != nullptr},
            {"shooting", human.Shooting()},
            {"weapon", weapon ? NameOf(weapon->WeaponType()) : NameOf(Loot::Type::None)},
            {"rounds", weapon ? weapon->BulletsCount() : 0},
            {"jetpack", human.JumpTime()},
            {"flying", human.JumpActive()}};
}

}  // namespace

void RegisterHumanCommands(Console& console, engine::Scene& scene) {
    console.Register({"give", "<name> <Loot.Type>",
                      "hands a pickup (Jump, Weapon_1..) to the participant of that name", 2, 2,
                      [&scene](const Console::Args& a, std::string& out) {
                          const auto type = EnumFromName<Loot::Type>(a[1]);
                          if (!type) {
                              out = "no pickup named " + a[1];
                              return false;
                          }
                          IPlayer* player = FindByName(scene, a[0]);
                          if (!player) {
                              out = "no participant named " + a[0];
                              return false;
                          }
                          player->PickUpLoot(*type);
                          return true;
                      }});
    console.Register({"human.kill", "<name>",
                      "the participant of that name takes a deadly hit with no attacker (a fall)",
                      1, 1, [&scene](const Console::Args& a, std::string& out) {
                          IPlayer* player = FindByName(scene, a[0]);
                          if (!player) {
                              out = "no participant named " + a[0];
                              return false;
                          }
                          // The hit equals the health left, so a participant with 35 health takes
                          // a hit of 35.
                          player->GetDamage(player->Health(), nullptr);
                          return true;
                      }});
    console.AddDumpSection("humans", [] {
        json out = json::array();
        // With no level loaded the section is an empty array.
        if (const Level* level = LoadedLevel())
            for (const auto& human : level->Humans)
                if (human) out.push_back(Describe(*human));
        return out;
    });
}
