#pragma once
// The one persistent owner of the menu lobby and of the loaded map.
#include <string>

#include "engine/core/Singleton.h"
#include "game/data/Configuration.h"
#include "game/match/GameStatus.h"
#include "game/match/MatchEvents.h"

class Level;

class Map : public engine::Singleton<Map> {
public:
    // The level of the loaded map; set by the level itself when it wakes.
    engine::Ref<Level> CurrentLevel;
    StatusOfGame GameStatus = StatusOfGame::Menu;
    // What the participants of any map report.
    MatchEvents Events;
    // The round-end window shows (it says so itself): computer humans do not hop under it.
    bool RoundEndWindowOpen = false;

    // Replaces the loaded map with "Maps/Map_{0}" under this object.
    void LoadMap(Configuration::MapType map);
    void DestroyMap();
    // Shows the lobby with the preview of the campaign's current map, or hides it.
    void ShowLobby(bool active);

    // The lobby scene and where the preview goes; made by the game scene.
    engine::Ref<engine::GameObject> _lobbyObject;
    engine::Ref<engine::GameObject> _lobbyPreviewRoot;

protected:
    void Start() override;

private:
    // Whether the lobby shows the preview called `name`, not on its way out.
    bool ShowsPreview(const std::string& name) const;
    // Replaces the preview with the one called `name` (none when empty); it arrives with the
    // lobby's arrival.
    void MakePreview(const std::string& name);
};

// The level of the loaded map; null with no map or no map owner.
Level* LoadedLevel();
