#pragma once
// The main menu. Its lobby panel shows the next campaign map turning in 3D, the nickname and
// level (the gold display of the interface stands in its corner), the map cards, the doors to the
// other menus and one button per side; pressing a side starts the match at once. The map is never
// chosen here: the campaign's order and `Saves.Location` name it. Its player panel shows the side's
// rank ladder and cycles the bought skins and, for humans, the bought weapons. Built from the
// layout "UI/MenuWindow"; shown at start-up and whenever a match is left, and every showing pays
// the rank rewards reached since the last one.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "game/data/MatchChoice.h"
#include "game/player/MenuOffers.h"
#include "game/ui/Interface.h"
#include "game/ui/WindowCore.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class ScrollView;
}  // namespace engine
class RankTableItemCore;

class MenuWindow : public WindowCore {
public:
    using Side = Configuration::PlayerType;
    // A social page: where it leads, and the quest value its press raises.
    struct SocialPage;

    static inline Side& SelectedPlayer = MatchChoice::SelectedPlayer;
    static inline Configuration::MapType SelectedMap = Configuration::MapType::BigCity;
    // What the next match takes from the menu: the chosen store weapon and the offers.
    static inline Loot::Type& SelectedWeapon = MenuOffers::SelectedWeapon;
    static inline Loot::Type& OfferLastHumanWeapon = MenuOffers::OfferLastHumanWeapon;
    static inline int& OfferLastNextbotSkin = MenuOffers::OfferLastNextbotSkin;

    // Seconds the player panel takes to fade in.
    static constexpr float kPanelFadeSeconds = 0.22f;

    // The menu the interface holds; null before it is built.
    static MenuWindow* Find();

    // The skin index after one step from `index` through -1 (the default), 0 … count − 1.
    static int StepSkin(int index, int count, bool next);
    // The weapon after one step from `current` through None and then `bought`, in order; a
    // current weapon not among them steps as if before the first (next) or after the last.
    static Loot::Type StepWeapon(const std::vector<Loot::Type>& bought, Loot::Type current,
                                 bool next);

    // The lobby of the campaign's map, the gold, level and name redrawn, pending rank rewards
    // paid, the lobby panel shown.
    void Show() override;
    // The celebration stops, then the window hides.
    void Hide() override;
    // The map of the campaign's current step becomes the one the next match loads.
    static void SetMap();
    // Loads the selected map for the selected side and hands over to the loading window.
    // False with the reason when the map cannot be loaded; the menu then stays.
    bool StartGame(std::string& problem);
    // A side button: that side, then the match starts at once.
    bool Play(Side side, std::string& problem);
    void UpdatePlayerName();
    // The gold display follows the saved gold.
    static void RedrawMoney();

    void OpenLobbyPanel();
    // The selected side's ladder drawn, then the panel fades in over the lobby.
    void OpenPlayerPanel();
    void ChangeWeapon(bool next);
    void ChangePlayerSkin(bool next);
    void ShowLeaderboard();
    // The fortune wheel over the menu, whose panels step aside while it is open.
    void ShowRoulette();
    void ShowPanels(bool active);
    void ShowConfettiEffect();
    // The social pages, in the system browser; a button whose page is refused does nothing.
    void OpenYouTube();
    void OpenDiskord();
    void OpenInstagram();
    // The page a social button opens: the preference `key`, or `fallback` when it is unset.
    // Empty, with a log line, unless it is an https address.
    static std::string SocialAddress(const char* key, std::string_view fallback);
    // The first map card on, every other off.
    void ResetMapSelection();

    // Rank ladder of the selected side.
    // Index of the highest entry the side's score reaches.
    int GetProgressId() const;
    // The column rebuilt from the side's table, the highest entry on top.
    void DrawRankItems();
    // Pays every entry reached since the last paid one, lowest first; true if any was paid.
    bool CheckRankReward();
    void DrawRank(int playerScore, int targetScore, const std::string& rankIcon, bool isNew);

    // Offers stay dormant: nothing shows them.
    bool TryToShowOffer() const { return false; }
    void ClickGetOffer() {}
    void HideOffer();
    void ResetOffersReward();
    void AddKills() {}

    const std::string& LevelText() const { return _leveLabel->GetText(); }
    const std::vector<engine::Ref<RankTableItemCore>>& RankTableItems() const {
        return _rankTableItems;
    }
    bool PlayerPanelOpened() const;
    // The player panel on screen: open, and the menu shown.
    bool PlayerPanelShown() const { return _playerPanel && _playerPanel->ActiveInHierarchy(); }
    bool LobbyPanelOpened() const;
    bool NewRankShown() const;
    std::string ShownSkin() const;
    std::string ShownWeapon() const;

protected:
    void Awake() override;
    // Buttons of windows not built yet stay disabled.
    void Update() override;
    // At start-up with no map loaded the menu draws itself; a map loaded first keeps it away.
    void Start() override;

private:
    void OpenSocial(const SocialPage& page);
    void BindButtons();
    void BuildMapCards();
    using Slot = engine::Ref<WindowCore> Interface::WindowsPreset::*;
    static WindowCore* SlotWindow(Slot slot);
    void OpenSlot(Slot slot);
    void EnableWindowButtons();
    void RedrawSkin();
    void RedrawWeapon();
    void SelectTab(Side side);
    void ShowPlayerPanelContent();
    engine::Task LoadRankTableItems();
    engine::Task OfferReviewPrompt();
    int& Score() const;
    int& LastReward() const;
    int& SavedRank() const;
    void RewardOffer();

    engine::Ref<engine::Text> _leveLabel;
    engine::Ref<engine::Text> _playerNameTitle;
    engine::Ref<engine::GameObject> _panelsRoot;
    engine::Ref<engine::GameObject> _lobbyPanel;
    engine::Ref<engine::GameObject> _playerPanel;
    engine::Ref<engine::CanvasGroup> _playerPanelAlpha;
    engine::Ref<engine::Image> _playerSkinPreview;
    engine::Ref<engine::GameObject> _humanWeaponPanel;
    engine::Ref<engine::Image> _weaponHolder;
    engine::Ref<engine::Image> _addKillsIcon;
    std::string _addHumanKillsIcon = "Sprites/UI/Crosshair";
    std::string _addNextbotKillsIcon = "Sprites/UI/Human";
    std::vector<engine::Ref<engine::GameObject>> _newRankEffects;
    engine::Ref<engine::Image> _rankIconHolder;
    engine::Ref<engine::Text> _scoreLabel;
    engine::Ref<engine::GameObject> _rankTableItemsRoot;
    engine::Ref<engine::ScrollView> _rankTableScroll;
    std::vector<engine::Ref<RankTableItemCore>> _rankTableItems;
    engine::Ref<engine::GameObject> _mapCardsRoot;
    std::vector<std::pair<engine::Ref<engine::Button>, Slot>> _windowButtons;
    engine::Ref<engine::GameObject> _offerWindow;
    bool _questsFirstOpen = true;
    int _humanLastOffer = 0;
    int _nextbotLastOffer = 0;
};
