/*
 * Gives the console its commands for riding a board and for clearing or spawning loot, plus a dump
 * section that reports both. Nothing is kept between calls: the handlers and the dump look up the
 * game window, the loot manager or the map at the moment they run. A command whose lookup comes
 * back null puts a reason in `out` and returns false, while the dump leaves its default values in
 * place.
 */
#include "app/commands/LootCommands.h"

#include "game/data/EnumNames.h"
#include "game/match/Level.h"
#include "game/match/LootManager.h"
#include "game/match/Map.h"
#include "game/player/Hoverboard.h"
#include "game/ui/match/GameWindow.h"

using engine::Console;
using nlohmann::json;

namespace {

json Position(engine::Vec3 p) {
    return json::array({p.x, p.y, p.z});
}

json DescribeLoot() {
    // Both keys exist from the start, so without a loot manager `pickups` is an empty array, and
    // without a ridden board `ridden` is null. `carInButton` differs: it is added only when there
    // is a game window.
    json out = {{"pickups", json::array()}, {"ridden", nullptr}};
    if (const LootManager* manager = LootManager::Instance())
        for (const auto& [loot, list] : manager->AllLoot())
            out["pickups"].push_back({{"kind", NameOf(loot->MyType())},
                                      {"position", Position(loot->GetTransform().Position())},
                                      {"list", list}});
    const GameWindow* window = GameWindow::Find();
    // The board is reached through the window, so no window also means no board. A board without a
    // look target reports a `cameraYaw` of 0.
    if (const Hoverboard* board = window ? window->RiddenCar() : nullptr)
        out["ridden"] = {
            {"kind", NameOf(board->MyType)},
            {"position", Position(board->GetTransform().Position())},
            {"cameraOffset", Position(board->CameraRotator().ShoulderOffset)},
            {"cameraYaw", board->LookTarget() ? board->LookTarget()->LocalEulerAngles().y : 0.f}};
    if (window) out["carInButton"] = window->CarInButtonShown();
    return out;
}

}  // namespace

void RegisterLootCommands(Console& console) {
    console.Register({"car.in", "", "get onto the board at hand (the game window's RIDE button)", 0,
                      0, [](const Console::Args&, std::string& out) {
                          GameWindow* window = GameWindow::Find();
                          if (!window) {
                              out = "no game window";
                              return false;
                          }
                          window->PlayerCarIn();
                          // The press is judged by its effect: RiddenCar is asked again
                          // afterwards, and both the message and the result follow from that
                          // answer.
                          out = window->RiddenCar() ? "riding" : "no board at hand";
                          return window->RiddenCar() != nullptr;
                      }});
    console.Register({"car.out", "", "get off the ridden board (the GET OFF button)", 0, 0,
                      [](const Console::Args&, std::string& out) {
                          GameWindow* window = GameWindow::Find();
                          if (!window || !window->RiddenCar()) {
                              out = "not riding";
                              return false;
                          }
                          window->PlayerCarOut();
                          out = "on foot";
                          return true;
                      }});
    console.Register({"loot.clear", "", "clear the map's loot and place it again 0.1 s later", 0, 0,
                      [](const Console::Args&, std::string& out) {
                          LootManager* manager = LootManager::Instance();
                          if (!manager) {
                              out = "no loot manager";
                              return false;
                          }
                          manager->ForceClear();
                          return true;
                      }});
    console.Register({"loot.spawn", "<Loot.Type>", "lay a pickup of that kind at the user's feet",
                      1, 1, [](const Console::Args& a, std::string& out) {
                          const auto kind = EnumFromName<Loot::Type>(a[0]);
                          LootManager* manager = LootManager::Instance();
                          const Map* map = Map::Instance();
                          const Level* level = map ? map->CurrentLevel.Get() : nullptr;
                          IPlayer* user = level ? level->User() : nullptr;
                          // One test covers the three needs, and the kind is named first in the
                          // message: a misspelt kind without a map still answers "unknown kind".
                          // `kind` and `user` may be dereferenced only past this point.
                          if (!kind || !manager || !user) {
                              out = !kind ? "unknown kind " + a[0] : "no map with loot and a user";
                              return false;
                          }
                          manager->SpawnLoot(*kind, user->RootObject().Position());
                          return true;
                      }});
    console.AddDumpSection("loot", DescribeLoot);
}
