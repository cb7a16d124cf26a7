#pragma once
// The main menu: the lobby panel with the next campaign map turning in 3D, the level number,
// the nickname and one button per side. The map is never chosen here: the campaign's order
// and `Saves.Location` name it. Pressing a side loads that map and opens the loading window.
// Built from the layout "UI/MenuWindow"; shown at start-up and whenever a match is left.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/data/MatchChoice.h"
#include "game/ui/WindowCore.h"

class MenuWindow : public WindowCore {
public:
    static inline Configuration::PlayerType& SelectedPlayer = MatchChoice::SelectedPlayer;
    static inline Configuration::MapType SelectedMap = Configuration::MapType::BigCity;

    // The menu the interface holds; null before it is built.
    static MenuWindow* Find();

    // The lobby of the campaign's map, the level and the name redrawn, then shown.
    void Show() override;
    // The map of the campaign's current step becomes the one the next match loads.
    static void SetMap();
    // Loads the selected map for the selected side and hands over to the loading window.
    // False with the reason when the map cannot be loaded; the menu then stays.
    bool StartGame(std::string& problem);
    // A side button: that side, then the match starts at once.
    bool Play(Configuration::PlayerType side, std::string& problem);
    void UpdatePlayerName();

    const std::string& LevelText() const { return _levelLabel->GetText(); }

protected:
    void Awake() override;
    // At start-up with no map loaded the menu draws itself; a map loaded first keeps it away.
    void Start() override;

private:
    engine::Ref<engine::Text> _levelLabel;
    engine::Ref<engine::Text> _playerNameTitle;
};
