#include "game/GameScene.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/debug/DebugOptions.h"
#include "game/match/LobbyArrival.h"
#include "game/match/LobbyMusic.h"
#include "game/match/Loot.h"
#include "game/match/LootTemplates.h"
#include "game/match/Map.h"
#include "game/match/MapLoader.h"
#include "game/match/ParticipantTemplates.h"
#include "game/player/FirstPersonWeaponModels.h"
#include "game/player/HoverboardTemplates.h"
#include "game/player/PlayerJoystick.h"
#include "game/player/PlayerTemplates.h"
#include "game/player/ScreenEffects.h"
#include "game/services/AnalyticsServices.h"
#include "game/ui/Interface.h"
#include "game/ui/LayoutLoader.h"
#include "game/ui/Settings.h"
#include "game/ui/Theme.h"
#include "game/ui/menu/MapItem.h"
#include "game/ui/menu/RankTableItemCore.h"
#include "game/ui/menu/StoreModels.h"
#include "kit/services/GameModeService.h"

using engine::GameObject;

namespace {

// A turntable in a quiet room, high above the maps so the two never meet. The preview on it
// brings its map's sky, sun and ambient light.
void BuildLobby(engine::Scene& scene, Map& map) {
    GameObject* lobby = scene.CreateObject("Lobby", &map.GetGameObject());
    lobby->GetTransform().SetPosition({0.f, 500.f, 0.f});
    GameObject* table = scene.CreateObject("Table", lobby);
    // The cylinder is two units tall: its top at 0, under the preview's ground (which stands a
    // little above it), so the ground shows instead of hiding in the table.
    table->GetTransform().SetLocalPosition({0.f, -0.3f, 0.f});
    table->GetTransform().SetLocalScale({8.f, 0.3f, 8.f});
    table->AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(40),
                                              std::make_shared<engine::Material>(engine::Material{
                                                  {0.25f, 0.22f, 0.3f, 1.f}, nullptr, true}));
    GameObject* camera = scene.CreateObject("LobbyCamera", lobby);
    camera->SetTag("MainCamera");
    camera->GetTransform().SetLocalPosition({0.f, 4.5f, -8.f});
    camera->GetTransform().LookAt(lobby->GetTransform().Position() + engine::Vec3(0.f, 0.3f, 0.f));
    camera->AddComponent<engine::Camera>();
    GameObject* preview = scene.CreateObject("PreviewRoot", lobby);
    lobby->AddComponent<LobbyMusic>();
    lobby->AddComponent<LobbyArrival>();
    map._lobbyObject = lobby;
    map._lobbyPreviewRoot = preview;
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const std::string& contentRoot) {
    engine::Resources::SetContentRoot(contentRoot);
    Theme::Reload();
    LayoutLoader::Register();
    MapLoader::Register();
    ParticipantTemplates::Register();
    PlayerTemplates::Register();
    LootTemplates::Register();
    HoverboardTemplates::Register();
    Loot::ControlsInteractive = [] {
        const PlayerJoystick* joystick = PlayerJoystick::Instance();
        return !joystick || joystick->Interactive;
    };
    StoreModels::Register();
    MapItem::Register();
    RankTableItemCore::Register();
    FirstPersonWeaponModels::Register();
    // The weapon kit's parts (the HUD's weapon picture) find the player's character through it.
    GameObject* kitServices = scene.CreateObject("KitServices");
    scene.DontDestroyOnLoad(kitServices);
    kitServices->AddComponent<kit::GameModeService>();
    // The interface and the settings wake before the map: the saved switches apply first.
    GameObject* interface = scene.CreateObject("Interface");
    scene.DontDestroyOnLoad(interface);
    interface->AddComponent<Interface>();
    GameObject* settings = scene.CreateObject("Settings");
    scene.DontDestroyOnLoad(settings);
    settings->AddComponent<Settings>();
    AddAnalyticsServices(scene);
    DebugOptions::OnStartup();
    GameObject* effects = scene.CreateObject("ScreenEffects");
    scene.DontDestroyOnLoad(effects);
    effects->AddComponent<ScreenEffects>();
    GameObject* mapObject = scene.CreateObject("Map");
    scene.DontDestroyOnLoad(mapObject);
    BuildLobby(scene, *mapObject->AddComponent<Map>());
}
