/*
 * Builds the main menu from its layout, keeps it in step with the saves and turns a choice of side
 * into a running match. Awake finds the parts and wires the buttons, Start decides whether the
 * menu appears, and Show refreshes the content before the window opens. A start runs from Play
 * through StartGame to MatchFlow, and the menu hides only once that succeeds. The player panel
 * opens in two halves: OpenPlayerPanel makes it active but transparent and starts the "RankTable"
 * task, which ends in ShowPlayerPanelContent. Nearly every step reads SelectedPlayer, a reference
 * to the value in MatchChoice, so the side must be set before the panel or the match is opened.
 */
#include "game/ui/menu/MenuWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/data/Saves.h"
#include "game/match/Map.h"
#include "game/services/Analytics.h"
#include "game/tools/Actions.h"
#include "game/tools/Assets.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/match/LoadingWindow.h"
#include "game/ui/menu/ConfettiEffect.h"
#include "game/ui/menu/MapItem.h"
#include "game/ui/menu/MoneyHolder.h"
#include "game/ui/menu/PlayerItem.h"
#include "game/ui/menu/ProfileWindow.h"

using Social = QuestInfo_SubscribeSocial::Social;
using P = Interface::WindowsPreset;

// Holds views rather than copies, so the texts must outlive the page; the constants below use
// string literals.
struct MenuWindow::SocialPage {
    const char* key;  // the preference that may point the button elsewhere
    std::string_view fallback;
    Social social;
};

namespace {

// The studio's pages, opened in the system browser.
constexpr MenuWindow::SocialPage kYouTube{"youtube_url", "https://nextbots-game.example/youtube",
                                          Social::YouTube};
constexpr MenuWindow::SocialPage kDiskord{"diskord_url", "https://nextbots-game.example/community",
                                          Social::Diskord};
constexpr MenuWindow::SocialPage kInstagram{"instagram_url", "https://nextbots-game.example/photos",
                                            Social::Instagram};

// Progress of each side's offer.
constexpr const char* kHumanOfferKey = "Menu_HumanLastOffer";
// Both counters step through 0 to 3 and back to 0: Awake reads them, and HideOffer advances and
// stores the one of the selected side.
constexpr const char* kNextbotOfferKey = "Menu_NextbotLastOffer";

// Menu buttons that open another window, enabled once that window is built.
constexpr std::pair<const char*, engine::Ref<WindowCore> P::*> kWindowButtons[] = {
    {"SettingsButton", &P::Settings}, {"QuestsButton", &P::Quests}, {"StoreButton", &P::Store},
    {"RouletteButton", &P::Roulette}, {"RatingButton", &P::Rating},
};

// Leaves the present picture in place when the image is absent or the reference yields nothing, so
// a bad reference never blanks the frame.
void SetPicture(engine::Image* image, const std::string& reference) {
    if (!image) return;
    if (auto picture = Assets::Picture(reference)) image->SetSprite({picture});
}

}  // namespace

// The interface stores its windows as WindowCore, hence the cast; the result is also null when the
// slot holds another kind of window.
MenuWindow* MenuWindow::Find() {
    const Interface* ui = Interface::Instance();
    return ui ? dynamic_cast<MenuWindow*>(ui->Windows().Menu.Get()) : nullptr;
}

// Walks a ring that includes the default skin at -1. With count 3, next from 2 gives -1, previous
// from -1 gives 2 and previous from 0 gives -1. An index past the end, such as 7, is brought back
// too: next gives -1 and previous gives 2.
int MenuWindow::StepSkin(int index, int count, bool next) {
    if (count <= 0) return index;
    if (next) return index + 1 >= count ? -1 : index + 1;
    return index <= -1 || index > count - 1 ? count - 1 : index - 1;
}

Loot::Type MenuWindow::StepWeapon(const std::vector<Loot::Type>& bought, Loot::Type current,
                                  bool next) {
    // With nothing bought the current weapon is returned unchanged, even if it is not None.
    if (bought.empty()) return current;
    // None goes first so that the player can also go without a weapon. With A and B bought the
    // ring is None, A, B: next from B is (2 + 1) % 3 = 0, None, and previous from None is B.
    std::vector<Loot::Type> choices{Loot::Type::None};
    choices.insert(choices.end(), bought.begin(), bought.end());
    const auto at = std::find(choices.begin(), choices.end(), current);
    const int count = static_cast<int>(choices.size());
    // The -1 for a missing weapon makes both steps work without a special case: next lands on (-1
    // + 1) % count = 0, and previous takes the last choice.
    const int index = at == choices.end() ? -1 : static_cast<int>(at - choices.begin());
    if (next) return choices[(index + 1) % count];
    return choices[index <= 0 ? count - 1 : index - 1];
}

void MenuWindow::Awake() {
    _leveLabel = Part<engine::Text>("LevelLabel");
    _playerNameTitle = Part<engine::Text>("PlayerNameTitle");
    _panelsRoot = PartObject("PanelsRoot");
    _lobbyPanel = PartObject("LobbyPanel");
    _playerPanel = PartObject("PlayerPanel");
    _playerSkinPreview = Part<engine::Image>("PlayerSkinPreview");
    _humanWeaponPanel = PartObject("HumanWeaponPanel");
    _weaponHolder = Part<engine::Image>("WeaponHolder");
    _addKillsIcon = Part<engine::Image>("AddKillsIcon");
    _rankIconHolder = Part<engine::Image>("RankIconHolder");
    _scoreLabel = Part<engine::Text>("ScoreLabel");
    _rankTableScroll = Part<engine::ScrollView>("RankTableScroll");
    _offerWindow = PartObject("OfferWindow");
    // The positions matter: NewRankShown reads element 0, the glow, and ShowConfettiEffect reads
    // element 1, the confetti.
    _newRankEffects = {PartObject("RankGlow"), PartObject("Confetti")};
    // A scroll view's content by name: its own reference is set when it wakes, after this.
    if (_rankTableScroll) _rankTableItemsRoot = _rankTableScroll->GetGameObject().Find("Content");
    if (engine::GameObject* cards = PartObject("MapCards")) _mapCardsRoot = cards->Find("Content");
    // The group is added in code and lets the panel fade as a whole instead of picture by picture.
    if (_playerPanel) _playerPanelAlpha = _playerPanel->AddComponent<engine::CanvasGroup>();
    if (_newRankEffects[1]) _newRankEffects[1]->AddComponent<ConfettiEffect>();
    _humanLastOffer = engine::Prefs::GetInt(kHumanOfferKey, 0);
    _nextbotLastOffer = engine::Prefs::GetInt(kNextbotOfferKey, 0);
    // Buttons the layout lacks are left out here, so the per-frame pass walks only those that were
    // found.
    for (const auto& [name, slot] : kWindowButtons)
        if (auto* button = Part<engine::Button>(name)) _windowButtons.emplace_back(button, slot);
    // Both calls rely on the lookups above; the cards in particular need _mapCardsRoot to be set.
    BindButtons();
    BuildMapCards();
}

void MenuWindow::BindButtons() {
    const std::pair<const char*, Side> sides[] = {{"HumanButton", Side::Human},
                                                  {"NextbotButton", Side::Nextbot}};
    for (const auto& [name, side] : sides) {
        auto* button = Part<engine::Button>(name);
        if (!button) continue;
        // The item is placed on the button's own object, so the pointer captured by the click
        // listener belongs to the object that raises the click.
        auto* item = button->GetGameObject().AddComponent<PlayerItem>();
        item->SetPlayer(side);
        button->OnClick().AddListener([item] { item->Select(); });
    }
    // Window buttons look up their slot at the moment of the press, so a window built after Awake
    // is still reached. The roulette has its own method because the menu's panels must be hidden
    // for it.
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"ProfileButton",
         [] {
             if (ProfileWindow* profile = ProfileWindow::Find()) profile->Show();
         }},
        {"SettingsButton", [this] { OpenSlot(&P::Settings); }},
        {"QuestsButton", [this] { OpenSlot(&P::Quests); }},
        {"StoreButton", [this] { OpenSlot(&P::Store); }},
        {"RouletteButton", [this] { ShowRoulette(); }},
        {"RatingButton", [this] { ShowLeaderboard(); }},
        {"YouTubeButton", [this] { OpenYouTube(); }},
        {"DiskordButton", [this] { OpenDiskord(); }},
        {"InstagramButton", [this] { OpenInstagram(); }},
        {"RanksButton", [this] { OpenPlayerPanel(); }},
        {"BackButton", [this] { OpenLobbyPanel(); }},
        {"HumanTab", [this] { SelectTab(Side::Human); }},
        {"NextbotTab", [this] { SelectTab(Side::Nextbot); }},
        {"SkinPrevButton", [this] { ChangePlayerSkin(false); }},
        {"SkinNextButton", [this] { ChangePlayerSkin(true); }},
        {"WeaponPrevButton", [this] { ChangeWeapon(false); }},
        {"WeaponNextButton", [this] { ChangeWeapon(true); }},
        {"GetOfferButton", [this] { ClickGetOffer(); }},
        {"OfferSkipButton", [this] { HideOffer(); }},
        {"PlayButton",
         [this] {
             // A failed start only logs its reason here; StartGame returns before hiding the menu,
             // so the player can press again.
             std::string problem;
             if (!Play(SelectedPlayer, problem))
                 engine::Log::Warning("the match cannot start: ", problem);
         }},
    };
    for (const auto& [name, action] : actions)
        if (auto* button = Part<engine::Button>(name)) button->OnClick().AddListener(action);
}

// One card per map of the campaign, in its order.
void MenuWindow::BuildMapCards() {
    if (!_mapCardsRoot) return;
    auto* group = _mapCardsRoot->AddComponent<engine::ToggleGroup>();
    for (const Configuration::MapType map : Configuration::MapsOrder()) {
        engine::GameObject* card =
            engine::Resources::Instantiate("Prefabs/Interface/MapItem", _mapCardsRoot.Get());
        // Every card comes from the same template, so one failure ends the loop instead of
        // repeating for each map.
        if (!card) return;
        card->SetName("MapCard_" + std::string(NameOf(map)));
        if (auto* item = card->GetComponent<MapItem>()) item->SetMap(map);
        // All cards join the one group made above, which ties their selections together.
        if (auto* toggle = card->GetComponent<engine::Toggle>()) toggle->SetGroup(group);
    }
}

void MenuWindow::Start() {
    // A menu already closed before its first frame stays closed, and the reward payout inside Show
    // does not run for it.
    if (!Opened()) return;
    if (LoadedLevel())
        Hide();
    else
        Show();
}

// Checked every frame because windows are built at their own pace and nothing here is told when
// one becomes ready.
void MenuWindow::Update() {
    EnableWindowButtons();
}

void MenuWindow::EnableWindowButtons() {
    // The state is written both ways, so a button is disabled again if its slot becomes empty.
    for (const auto& [button, slot] : _windowButtons)
        if (button) button->SetInteractable(SlotWindow(slot) != nullptr);
}

// The slot is a pointer to a member of the window preset, so one lookup serves every window. Null
// covers both a missing interface and an empty slot, and callers need a single test.
WindowCore* MenuWindow::SlotWindow(Slot slot) {
    const Interface* ui = Interface::Instance();
    return ui ? (ui->Windows().*slot).Get() : nullptr;
}

void MenuWindow::OpenSlot(Slot slot) {
    if (WindowCore* window = SlotWindow(slot)) window->Show();
}

// The order matters: SetMap comes before ResetMapSelection, which compares the cards with
// SelectedMap, and the base Show comes last so that the content is set first. Rank rewards are
// checked for the selected side only, because the ladder methods all read SelectedPlayer.
void MenuWindow::Show() {
    if (Map* map = Map::Instance()) map->ShowLobby(true);
    RedrawMoney();
    Analytics::OnMenuOpen().Raise();
    SelectedWeapon = static_cast<Loot::Type>(Saves::PlayerSelectedWeapon());
    SetMap();
    // The saved level counts from zero, so a stored 0 reads "Level 1".
    _leveLabel->SetText("Level " + std::to_string(Saves::Level() + 1));
    ResetOffersReward();
    UpdatePlayerName();
    CheckRankReward();
    OpenLobbyPanel();
    ResetMapSelection();
    WindowCore::Show();
}

// The effects keep their own active flag, so without this step a celebration would still be on at
// the next showing and NewRankShown would keep answering true.
void MenuWindow::Hide() {
    for (const auto& effect : _newRankEffects)
        if (effect) effect->SetActive(false);
    WindowCore::Hide();
}

void MenuWindow::SetMap() {
    SelectedMap = MatchChoice::MenuMap();
}

void MenuWindow::UpdatePlayerName() {
    _playerNameTitle->SetText(Saves::PlayerName());
}

void MenuWindow::RedrawMoney() {
    if (MoneyHolder* money = MoneyHolder::Instance()) money->Redraw();
}

// The side stays selected even when the start fails.
bool MenuWindow::Play(Side side, std::string& problem) {
    SelectedPlayer = side;
    return StartGame(problem);
}

bool MenuWindow::StartGame(std::string& problem) {
    // The comma expression stores the reason and then yields false, so both happen in one return.
    if (SelectedPlayer == Side::None) return problem = "no side chosen", false;
    // Taken afresh at each start, so the match follows the campaign's present step rather than the
    // one read when the menu was shown.
    SetMap();
    if (!MatchFlow::LoadMap(SelectedMap, problem)) return false;
    Analytics::OnLevelStart().Raise(Saves::Location(), SelectedPlayer);
    // Without a loading window the round is started directly. If that fails, the map is already
    // loaded and the level start already reported, but the quest is not credited and the menu is
    // not hidden.
    if (LoadingWindow* loading = LoadingWindow::Find()) {
        loading->Show();
    } else if (!MatchFlow::StartRound(problem)) {
        return false;
    }
    // The callback may have no target, and calling an empty std::function throws, hence the test.
    if (Actions::Quests::OnTaskComplete)
        Actions::Quests::OnTaskComplete(QuestType::StartMatch, SelectedPlayer);
    Hide();
    return true;
}

void MenuWindow::OpenLobbyPanel() {
    // The ladder task waits a frame before it finishes. Left running, it would reach
    // ShowPlayerPanelContent after this call and switch the lobby off again.
    StopTask("RankTable");
    if (_playerPanel) _playerPanel->SetActive(false);
    if (_lobbyPanel) _lobbyPanel->SetActive(true);
}

void MenuWindow::OpenPlayerPanel() {
    if (!_playerPanel) return;
    _playerPanel->SetActive(true);
    // The panel is active but invisible while its rows are built; the lobby stays visible behind
    // it until the content is ready.
    if (_playerPanelAlpha) _playerPanelAlpha->SetAlpha(0.f);
    SetPicture(_addKillsIcon.Get(),
               SelectedPlayer == Side::Human ? _addHumanKillsIcon : _addNextbotKillsIcon);
    for (const auto& [tab, side] :
         {std::pair{"HumanTab", Side::Human}, {"NextbotTab", Side::Nextbot}})
        if (engine::GameObject* object = PartObject(tab)) {
            auto* group = object->GetComponent<engine::CanvasGroup>();
            // The group is created on the first opening and reused afterwards; it dims the tab of
            // the other side to 0.45.
            if (!group) group = object->AddComponent<engine::CanvasGroup>();
            group->SetAlpha(side == SelectedPlayer ? 1.f : 0.45f);
        }
    // Quick switching between tabs must leave one task only, or an older one would go on to draw
    // and fade the panel as well.
    StopTask("RankTable");
    StartTask(LoadRankTableItems(), "RankTable");
    // The quests window opens by itself the first time only; the flag lives in this object and is
    // not saved.
    if (_questsFirstOpen) {
        _questsFirstOpen = false;
        OpenSlot(&P::Quests);
    }
}

// The completion of the panel's opening: its content drawn, then the fade in.
void MenuWindow::ShowPlayerPanelContent() {
    RedrawSkin();
    if (_humanWeaponPanel) _humanWeaponPanel->SetActive(SelectedPlayer == Side::Human);
    if (_playerPanelAlpha) {
        // The callback holds its own reference and tests it on each step, so the fade can outlast
        // the menu without touching a destroyed group.
        engine::Ref<engine::CanvasGroup> alpha = _playerPanelAlpha;
        // An earlier fade on the same panel is ended first, otherwise two would write the alpha in
        // the same frames.
        GetScene().GetTweens().KillAll(_playerPanel.Get());
        GetScene()
            .GetTweens()
            .Float(_playerPanel.Get(), 0.f, 1.f, kPanelFadeSeconds,
                   [alpha](float value) {
                       if (alpha) alpha->SetAlpha(value);
                   })
            .SetEase(engine::Ease::OutQuad)
            .SetUnscaled();
    }
    // The lobby goes only now, so there is no moment with neither panel drawn.
    if (_lobbyPanel) _lobbyPanel->SetActive(false);
    RedrawWeapon();
}

void MenuWindow::SelectTab(Side side) {
    // Pressing the tab already shown does nothing, which spares rebuilding the ladder and
    // restarting the fade; with the panel closed, the same side still opens it.
    if (side == SelectedPlayer && PlayerPanelOpened()) return;
    SelectedPlayer = side;
    OpenPlayerPanel();
}

namespace {

// Returns the saved field itself, so ChangePlayerSkin stores its choice by assigning to it. The
// value is a position in the bought list, not a store id.
int& SelectedSkin(Configuration::PlayerType side) {
    return side == Configuration::PlayerType::Human ? Saves::HumanSelectedSkin()
                                                    : Saves::NextbotSelectedSkin();
}

const std::vector<int>& BoughtSkins(Configuration::PlayerType side) {
    const auto& store = Saves::Data().Store;
    return side == Configuration::PlayerType::Human ? store.BoughtHumanSkins.Skins
                                                    : store.BoughtNextbotSkins.Skins;
}

}  // namespace

// Resolves the skin in two steps: the selection picks a place in the bought list, and that place
// holds the store id. With selection 1 and bought ids 0 and 4, the skin with id 4 is shown.
std::string MenuWindow::ShownSkin() const {
    const Configuration* config = Configuration::Data();
    if (!config) return {};
    const int index = SelectedSkin(SelectedPlayer);
    const auto& bought = BoughtSkins(SelectedPlayer);
    const auto& skins = config->GetPlayerSkins(SelectedPlayer);
    // A selection or a store id the lists no longer hold shows the default skin.
    if (index < 0 || index >= static_cast<int>(bought.size()) || bought[index] < 0 ||
        bought[index] >= static_cast<int>(skins.size()))
        return config->GetDefaultPlayerSkin(SelectedPlayer);
    return config->GetPlayerSkin(SelectedPlayer, bought[index]);
}

void MenuWindow::RedrawSkin() {
    SetPicture(_playerSkinPreview.Get(), ShownSkin());
}

void MenuWindow::ChangePlayerSkin(bool next) {
    const int count = static_cast<int>(BoughtSkins(SelectedPlayer).size());
    // With no skins bought, the saved selection is left untouched.
    if (count == 0) return;
    int& selected = SelectedSkin(SelectedPlayer);
    selected = StepSkin(selected, count, next);
    RedrawSkin();
}

std::string MenuWindow::ShownWeapon() const {
    const Configuration* config = Configuration::Data();
    if (!config) return {};
    const auto weapon = static_cast<Loot::Type>(Saves::PlayerSelectedWeapon());
    return weapon == Loot::Type::None ? config->EmptyWeaponIcon()
                                      : config->GetStoreWeapon(weapon).Icon;
}

void MenuWindow::RedrawWeapon() {
    const Configuration* config = Configuration::Data();
    if (!_weaponHolder || !config) return;
    const auto weapon = static_cast<Loot::Type>(Saves::PlayerSelectedWeapon());
    const Configuration::RectPreset place = weapon == Loot::Type::None
                                                ? config->EmptyWeaponRect()
                                                : config->GetStoreWeapon(weapon).IconRect;
    SetPicture(_weaponHolder.Get(), ShownWeapon());
    // The placement is given as a share of the frame the picture sits in.
    engine::RectTransform& rect = *_weaponHolder->Rect();
    const engine::RectTransform* frame =
        _weaponHolder->GetGameObject().Parent()->GetComponent<engine::RectTransform>();
    // When the parent has no rectangle, the picture's own size stands in as the area, read before
    // it is changed below.
    const engine::Vec2 area = frame ? frame->Size() : rect.Size();
    // For a frame of 200 by 100, a Scale of 0.5 on both axes gives a size delta of 100 by 50.
    rect.SetSizeDelta(area * place.Scale);
    rect.SetAnchoredPosition(area * place.Position);
}

void MenuWindow::ChangeWeapon(bool next) {
    const auto& owned = Saves::Data().Store.BoughtWeapons;
    if (owned.empty()) return;
    std::vector<Loot::Type> bought;
    for (const auto& weapon : owned) bought.push_back(weapon.Type);
    const Loot::Type chosen =
        StepWeapon(bought, static_cast<Loot::Type>(Saves::PlayerSelectedWeapon()), next);
    // The choice is written twice: the save keeps it and feeds the redraw, while SelectedWeapon
    // carries it to the next match. Show copies the save back, so the two must not drift apart.
    Saves::PlayerSelectedWeapon() = static_cast<int>(chosen);
    SelectedWeapon = chosen;
    RedrawWeapon();
}

void MenuWindow::ShowLeaderboard() {
    OpenSlot(&P::Rating);
}

void MenuWindow::ShowRoulette() {
    WindowCore* roulette = SlotWindow(&P::Roulette);
    // Tested before the panels are hidden, or a missing roulette would leave the menu empty. This
    // method does not bring them back; that takes ShowPanels(true).
    if (!roulette) return;
    ShowPanels(false);
    roulette->Show();
}

void MenuWindow::ShowPanels(bool active) {
    if (_panelsRoot) _panelsRoot->SetActive(active);
}

void MenuWindow::ShowConfettiEffect() {
    engine::GameObject* confetti = _newRankEffects[1].Get();
    if (!confetti) return;
    // The object is activated before its effects are played; the search includes inactive children
    // as well.
    confetti->SetActive(true);
    for (ConfettiEffect* effect : confetti->GetComponentsInChildren<ConfettiEffect>(true))
        effect->Play();
}

std::string MenuWindow::SocialAddress(const char* key, std::string_view fallback) {
    std::string address = engine::Prefs::GetString(key, fallback);
    // Only the page's own secure address leaves the game: a setting pointing anywhere else is
    // refused rather than opened.
    if (!address.starts_with("https://") || !engine::SystemBrowser::IsWebAddress(address)) {
        // The log names the setting but leaves out its value. The prefix test is case-sensitive
        // and an empty setting fails it too, so both end here.
        engine::Log::Error("setting ", key, " is not an https page; its button opens nothing");
        address.clear();
    }
    return address;
}

void MenuWindow::OpenSocial(const SocialPage& page) {
    const std::string address = SocialAddress(page.key, page.fallback);
    if (address.empty()) return;
    // The quest is credited after the address has passed and before the browser opens, so a
    // refused page earns nothing, while the outcome of opening it is not awaited.
    if (Actions::Quests::OnTaskComplete)
        Actions::Quests::OnTaskComplete(QuestType::SubcribeSocial, static_cast<int>(page.social));
    engine::SystemBrowser::Open(address);
}

void MenuWindow::OpenYouTube() {
    OpenSocial(kYouTube);
}

void MenuWindow::OpenDiskord() {
    OpenSocial(kDiskord);
}

void MenuWindow::OpenInstagram() {
    OpenSocial(kInstagram);
}

// The highlighted card is the map the lobby preview shows: the campaign's current one.
void MenuWindow::ResetMapSelection() {
    // Inactive cards are included, so the selection is right even before they are displayed. If no
    // card carries the selected map, all are switched off.
    for (MapItem* card : GetComponentsInChildren<MapItem>(true))
        if (auto* toggle = card->GetGameObject().GetComponent<engine::Toggle>())
            toggle->SetIsOn(card->Map() == SelectedMap);
}

// Steps 0 and 2 grant something, steps 1 and 3 nothing. The grant must come before HideOffer,
// which advances the counter and starts the match that uses it.
void MenuWindow::RewardOffer() {
    const bool human = SelectedPlayer == Side::Human;
    const int counter = human ? _humanLastOffer : _nextbotLastOffer;
    if (human) {
        if (counter == 2) OfferLastHumanWeapon = Loot::Type::Weapon_6;
        if (counter == 0) OfferLastHumanWeapon = Loot::Type::Weapon_18;
    } else {
        if (counter == 2) OfferLastNextbotSkin = 32;
        if (counter == 0) OfferLastNextbotSkin = 34;
    }
    HideOffer();
}

void MenuWindow::HideOffer() {
    // A reference, so the new step lands in the member as well as in the preference; after 3 comes
    // (3 + 1) % 4 = 0.
    int& counter = SelectedPlayer == Side::Human ? _humanLastOffer : _nextbotLastOffer;
    counter = (counter + 1) % 4;
    engine::Prefs::SetInt(SelectedPlayer == Side::Human ? kHumanOfferKey : kNextbotOfferKey,
                          counter);
    if (_offerWindow) _offerWindow->SetActive(false);
    // Closing an offer leads straight into the match with the side already selected.
    std::string problem;
    if (!StartGame(problem)) engine::Log::Warning("the match cannot start: ", problem);
}

// Called from Show, so a granted offer does not last beyond the menu's next showing.
void MenuWindow::ResetOffersReward() {
    OfferLastHumanWeapon = Loot::Type::None;
    OfferLastNextbotSkin = -1;
}

// Reads the panel's own flag, which can stay true while the whole menu is hidden; PlayerPanelShown
// also takes the parents into account.
bool MenuWindow::PlayerPanelOpened() const {
    return _playerPanel && _playerPanel->ActiveSelf();
}

bool MenuWindow::LobbyPanelOpened() const {
    return _lobbyPanel && _lobbyPanel->ActiveSelf();
}

// Reading the glow is enough, since DrawRank and Hide switch both effects together.
bool MenuWindow::NewRankShown() const {
    return _newRankEffects[0] && _newRankEffects[0]->ActiveSelf();
}
