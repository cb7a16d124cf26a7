/*
 * Lets a tester load and leave maps, choose a side, edit saved values and send application events
 * from the console, and adds the `saves` and `level` sections to the dump. Map names pass through
 * PlayableMap, so an unknown name is refused before MatchFlow is asked to load anything. MatchFlow
 * and MenuWindow do the loading and leaving, and are handed `out` for their own messages. The side
 * set by `match.side` is kept in MenuWindow, not here. The `level` section looks the level up
 * afresh on each dump, since maps come and go.
 */
#include "app/commands/GameCommands.h"

#include "app/commands/ParseNumber.h"
#include "engine/render/Camera.h"
#include "game/data/Saves.h"
#include "game/debug/FreeCamera.h"
#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/MapLoader.h"
#include "game/match/Nextbot.h"
#include "game/player/Player.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/menu/MenuWindow.h"

using engine::Console;
using nlohmann::json;

namespace {

// The visitor hands JSON the alternative the variant holds, so a bool comes out as true or false,
// a number bare and a string in quotes.
json SavedJson(const Saves::SavedKey& key) {
    return std::visit([](const auto& value) { return json(value); }, Saves::Get(key));
}

// Reads `text` as a value of the key's type and stores it; false when it is no such value.
bool SetSaved(const Saves::SavedKey& key, const std::string& text) {
    // Starting from the default settles which type the variant holds. The visitor then parses into
    // that alternative, so the stored type can't change with what the tester typed: `1` becomes
    // true for a bool key, the number 1 for a numeric key and the text "1" for a string key.
    Saves::SavedKey::Value value = key.Default;
    const bool read = std::visit(
        [&text](auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                v = text;
                return true;
            } else if constexpr (std::is_same_v<T, bool>) {
                if (text != "0" && text != "1" && text != "true" && text != "false") return false;
                v = text == "1" || text == "true";
                return true;
            } else {
                return ParseNumber(text, v);
            }
        },
        value);
    // A failed parse leaves the store untouched, as Set isn't reached. A refusal by Set itself is
    // reported the same way.
    return read && Saves::Set(key, value);
}

json Vec(engine::Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

// A participant may have no PlayerInfo; it is still listed, with an empty name and a score of 0.
// The const_cast is there to call RootObject on a const player, and the object is used just to
// read its position.
json Participant(const IPlayer& p) {
    const auto& info = p.PlayerInfo();
    return {{"name", info ? info->Name : ""},
            {"type", NameOf(p.PlayerType())},
            {"position", Vec(const_cast<IPlayer&>(p).RootObject().Position())},
            {"health", p.Health()},
            {"score", info ? info->Score : 0}};
}

// Empty slots in the rosters are skipped, so a position in the printed arrays need not match the
// index in the level. The `player` key is left out, not null, when there is no user player.
json DescribeLevel(const Level& level) {
    json nextbots = json::array(), humans = json::array();
    for (const auto& n : level.Nextbots)
        if (n) nextbots.push_back(Participant(*n));
    for (const auto& h : level.Humans)
        if (h) humans.push_back(Participant(*h));
    json out = {{"map", level.GetGameObject().Name()},
                {"gameType", NameOf(level.CurrentGameType())},
                {"nextbotsSpawnCount", level.NextbotsSpawnCount()},
                {"experimentalHumanMoves", level.ExperimentalHumanMoves()},
                {"spawnerRadius", level.SpawnerRadius()},
                {"nextbotsAgentType", level.NextbotsAgentType()},
                {"currentRound", level.CurrentRound},
                {"roundPhase", NameOf(level.Phase())},
                {"nextbots", nextbots},
                {"humans", humans}};
    if (const Player* player = Player::Instance()) out["player"] = Participant(*player);
    return out;
}

bool LoadMap(const std::string& name, std::string& out) {
    const auto type = PlayableMap(name);
    if (!type) return out = "no map named " + name, false;
    return MatchFlow::LoadMap(*type, out);
}

// A camera at the map's viewpoint, or high over its centre looking down across it.
void AddFreeCamera(engine::Scene& scene) {
    // Running `map.view` again would otherwise add a second camera under the same name, while
    // `map.lobby` looks up and destroys a single one.
    engine::GameObject* old = scene.Find("FreeCamera");
    if (old) engine::Destroy(old);
    engine::GameObject* camera = scene.CreateObject("FreeCamera");
    camera->SetTag("MainCamera");
    // Without a viewpoint the camera sits 55 up and 75 back from the origin. Looking at the origin
    // from there tilts it down by about 36 degrees, the arctangent of 55 / 75.
    camera->GetTransform().SetPosition({0.f, 55.f, -75.f});
    camera->GetTransform().LookAt({0.f, 0.f, 0.f});
    // The viewpoint is looked up in the loaded level, so this has to run after the map is in. With
    // no level, or no object of that name in it, the position above stays.
    const Level* level = LoadedLevel();
    if (engine::GameObject* view =
            level ? level->GetGameObject().Find(MapLoader::kViewpoint) : nullptr)
        camera->GetTransform().SetPositionAndRotation(view->GetTransform().Position(),
                                                      view->GetTransform().Rotation());
    camera->AddComponent<engine::Camera>()->SetDepth(10.f);
    camera->AddComponent<FreeCamera>();
}

void RegisterMapCommands(Console& console, engine::Scene& scene) {
    console.Register({"map.load", "<Type>",
                      "load a map (BigCity, Labyrinth, ...) in place of the lobby", 1, 1,
                      [](const Console::Args& a, std::string& out) { return LoadMap(a[0], out); }});
    console.Register({"map.view", "<Type>",
                      "load a map and look at it from a free camera (W/A/S/D, drag)", 1, 1,
                      [&scene](const Console::Args& a, std::string& out) {
                          if (!LoadMap(a[0], out)) return false;
                          AddFreeCamera(scene);
                          return true;
                      }});
    console.Register({"map.lobby", "", "back to the lobby: the map is unloaded", 0, 0,
                      [&scene](const Console::Args&, std::string& out) {
                          // When LeaveMatch refuses, the command stops here and the free camera is
                          // kept.
                          if (!MatchFlow::LeaveMatch(out)) return false;
                          if (engine::GameObject* camera = scene.Find("FreeCamera"))
                              engine::Destroy(camera);
                          return true;
                      }});
    console.Register({"match.side", "Human|Nextbot", "the side the next match is played as", 1, 1,
                      [](const Console::Args& a, std::string& out) {
                          const auto side = EnumFromName<Configuration::PlayerType>(a[0]);
                          // `None` is a real enumerator and would pass the name lookup, so it is
                          // refused by hand.
                          if (!side || *side == Configuration::PlayerType::None)
                              return out = "no side " + a[0], false;
                          MenuWindow::SelectedPlayer = *side;
                          return true;
                      }});
    console.Register({"menu.play", "Human|Nextbot",
                      "press the menu's side button: the campaign's map loads for that side", 1, 1,
                      [](const Console::Args& a, std::string& out) {
                          const auto side = EnumFromName<Configuration::PlayerType>(a[0]);
                          if (!side || *side == Configuration::PlayerType::None)
                              return out = "no side " + a[0], false;
                          MenuWindow* menu = MenuWindow::Find();
                          if (!menu) return out = "the menu is not built", false;
                          if (!menu->Play(*side, out)) return false;
                          // SelectedMap is read after Play has succeeded, so the reply names the
                          // map as it stands once the button has done its work.
                          out = "playing " + a[0] + " on " +
                                std::string(NameOf(MenuWindow::SelectedMap));
                          return true;
                      }});
}

void RegisterSaveCommands(Console& console) {
    console.Register({"save.get", "<key>", "print a saved value", 1, 1,
                      [](const Console::Args& a, std::string& out) {
                          const auto* key = Saves::FindKey(a[0]);
                          if (!key) return out = "no saved value " + a[0], false;
                          out = SavedJson(*key).dump();
                          return true;
                      }});
    console.Register({"save.set", "<key> <value>",
                      "change a saved value (in memory until the next save)", 2, 2,
                      [](const Console::Args& a, std::string& out) {
                          const auto* key = Saves::FindKey(a[0]);
                          if (!key) return out = "no saved value " + a[0], false;
                          if (!SetSaved(*key, a[1]))
                              return out = a[1] + " does not suit " + a[0], false;
                          return true;
                      }});
}

void RegisterApplicationCommands(Console& console, engine::Scene& scene) {
    console.Register({"app.pause", "", "the application goes to the background (saves)", 0, 0,
                      [&scene](const Console::Args&, std::string&) {
                          // Both events go out in one call, so no frame runs between them and the
                          // game isn't left in the background.
                          scene.SendApplicationPause(true);
                          scene.SendApplicationPause(false);
                          return true;
                      }});
    console.Register({"app.focus", "0|1", "the application loses (0) or regains (1) focus", 1, 1,
                      [&scene](const Console::Args& a, std::string& out) {
                          if (a[0] != "0" && a[0] != "1") return out = "say 0 or 1", false;
                          scene.SendApplicationFocus(a[0] == "1");
                          return true;
                      }});
    console.Register({"app.quit", "", "the application quits (saves), as closing the window does",
                      0, 0, [&console](const Console::Args&, std::string&) {
                          console.RequestQuit();
                          return true;
                      }});
}

}  // namespace

std::optional<Configuration::MapType> PlayableMap(const std::string& name) {
    const auto type = EnumFromName<Configuration::MapType>(name);
    if (!type || *type == Configuration::MapType::None) return std::nullopt;
    return type;
}

void RegisterGameCommands(Console& console, engine::Scene& scene) {
    RegisterMapCommands(console, scene);
    RegisterSaveCommands(console);
    RegisterApplicationCommands(console, scene);
    console.AddDumpSection("saves", [] {
        json out = json::object();
        for (const auto& key : Saves::Keys()) out[std::string(key.Name)] = SavedJson(key);
        return out;
    });
    console.AddDumpSection("level", [] {
        // With no level loaded the section is still present, as null, so a script can tell that
        // from a level with empty rosters.
        const Level* level = LoadedLevel();
        return level ? DescribeLevel(*level) : json(nullptr);
    });
}
