/*
 * Runs a paid spin from the gold check to the payout. Spin takes the price and Callback_Spin
 * starts SpinTask on the interface; the task walks the highlight round the ring, grants the prize
 * of the last sector lit and shows it. The step count is fixed before the first highlight moves,
 * so the animation only reveals a result already drawn. While spinning_ is set the buttons stay
 * hidden and another Spin is refused. An empty prize string means nothing was granted, and the
 * label words it as already owned.
 */
#include "game/ui/menu/RouletteWindow.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/data/Saves.h"
#include "game/tools/Actions.h"
#include "game/tools/Sounds.h"
#include "game/tools/orvik/UITools.h"
#include "game/ui/Interface.h"
#include "game/ui/WindowFade.h"
#include "game/ui/menu/MenuWindow.h"
#include "game/ui/menu/MoneyHolder.h"
#include "game/ui/menu/StoreWindow.h"

using Side = Configuration::PlayerType;

namespace {

void RedrawMoney() {
    if (MoneyHolder* money = MoneyHolder::Instance()) money->Redraw();
}

// The speed profile: fast for the first third, then braking harder towards the stop.
constexpr std::array<std::pair<float, float>, 5> kSpeedKeys{{
    {0.f, 1.f},
    {0.35f, 0.93f},
    {0.65f, 0.75f},
    {0.85f, 0.45f},
    {1.f, 0.f},
}};

// Scales the wait after each highlight: (1 - speed) * 0.3 s, so nothing at speed 1 and the full
// 0.3 s at speed 0.
constexpr float kLongestStep = 0.3f;  // seconds, at the slowest

// The weapon with its first skin, unless the store has it already.
std::string GiveWeapon(LootType weapon) {
    if (StoreWindow::IsWeaponBought(weapon)) return {};
    Saves::Data().Store.BoughtWeapons.push_back(
        {weapon, {static_cast<int>(Configuration::StoreWeaponSkinType::Skin_0)}});
    return RouletteWindow::PrizeName(weapon == LootType::Weapon_11 ? 0 : 2);
}

// The first skin of `side` from index `first` on that is not owned yet, granted by the store.
std::string GiveSkin(Side side, int first) {
    // Indices below `first` are never offered, and a list no longer than `first` yields nothing.
    // With first = 11 and skins 11 and 12 owned, the loop grants 13 if the configuration has it.
    const Configuration* config = Configuration::Data();
    if (!config) return {};
    const auto& owned = (side == Side::Nextbot ? Saves::Data().Store.BoughtNextbotSkins
                                               : Saves::Data().Store.BoughtHumanSkins)
                            .Skins;
    const int count = static_cast<int>(config->GetPlayerSkins(side).size());
    for (int j = first; j < count; ++j) {
        if (std::find(owned.begin(), owned.end(), j) != owned.end()) continue;
        StoreWindow::BuyPlayerSkin(side, j);
        return side == Side::Nextbot ? "A new nextbot skin" : "A new human skin";
    }
    return {};
}

}  // namespace

// The cast also gives null when the interface's roulette slot holds another kind of window.
RouletteWindow* RouletteWindow::Find() {
    const Interface* ui = Interface::Instance();
    return ui ? dynamic_cast<RouletteWindow*>(ui->Windows().Roulette.Get()) : nullptr;
}

void RouletteWindow::Awake() {
    for (int i = 0; i < kSectors; ++i) {
        engine::GameObject* sector = PartObject("Sector" + std::to_string(i));
        engine::GameObject* highlight = sector ? sector->Find("Highlight") : nullptr;
        // Added even when the layout lacks the sector, so that an index in _items stays the
        // sector's number and the ring keeps its eight places.
        _items.emplace_back(highlight);
        if (auto* caption = sector ? sector->Find("Caption") : nullptr)
            if (auto* text = caption->GetComponent<engine::Text>()) text->SetText(TileName(i));
    }
    _goldSpinButton = Part<engine::Button>("GoldSpinButton");
    if (auto* label = _goldSpinButton ? _goldSpinButton->GetGameObject().Find("Text") : nullptr)
        if (auto* text = label->GetComponent<engine::Text>())
            text->SetText("Spin  " + Orvik::UI::Tools::UITools::ToMoneyFormat(kPrice));
    _buttonsRoot = PartObject("ButtonsRoot");
    _prizeLabel = Part<engine::Text>("PrizeLabel");
    _prizeCaption = PartObject("PrizeCaption");
    // Remembered here because the pop-in changes the label's font size, and each pop has to settle
    // back to the layout's size.
    if (_prizeLabel) prizeFontSize_ = _prizeLabel->FontSize();
    _hubLabel = Part<engine::Text>("HubLabel");
    if (_goldSpinButton) _goldSpinButton->OnClick().AddListener([this] { Spin(false); });
    if (auto* close = Part<engine::Button>("RouletteCloseButton"))
        close->OnClick().AddListener([this] { Hide(); });
}

void RouletteWindow::Show() {
    const Interface* ui = Interface::Instance();
    // The wheel does not open over an open store.
    if (ui && ui->Windows().Store && ui->Windows().Store->Opened()) return;
    GetGameObject().SetAsLastSibling();
    // A spin carries on while the window is closed, so reopening in the middle of one must leave
    // its highlight alone.
    if (!spinning_) Highlight(-1);
    Redraw();
    WindowCore::Show();
    FadeIn(GetGameObject());
}

void RouletteWindow::Hide() {
    if (MenuWindow* menu = MenuWindow::Find()) menu->ShowPanels(true);
    WindowCore::Hide();
}

void RouletteWindow::Redraw() {
    if (_goldSpinButton) _goldSpinButton->SetInteractable(!spinning_ && Saves::Coins() >= kPrice);
    if (_buttonsRoot) _buttonsRoot->SetActive(!spinning_);
}

// Reads lastPrize_, so that has to be set first. Hiding blanks the label; showing with an empty
// lastPrize_ drops the caption and reads "Already yours".
void RouletteWindow::ShowPrize(bool shown) {
    if (_prizeCaption) _prizeCaption->SetActive(shown && !lastPrize_.empty());
    if (!_prizeLabel) return;
    _prizeLabel->SetText(!shown ? "" : lastPrize_.empty() ? "Already yours" : lastPrize_);
    if (!shown) return;
    // The prize pops in: drawn larger and settling to its size.
    engine::Ref<engine::Text> label = _prizeLabel;
    // Taken from the remembered size, not the label's current one, which an unfinished pop may
    // have left enlarged. OutBack overshoots, so the text dips slightly below this size before it
    // settles.
    const float size = prizeFontSize_;
    GetScene()
        .GetTweens()
        .Float(&label->GetGameObject(), size * 1.6f, size, 0.35f,
               [label](float s) {
                   if (label) label->SetFontSize(s);
               })
        .SetEase(engine::Ease::OutBack);
}

// A sector of -1 matches no index: every highlight goes off and the hub invites a spin. Otherwise
// exactly that sector is lit and the hub names its prize.
void RouletteWindow::Highlight(int sector) {
    for (int i = 0; i < static_cast<int>(_items.size()); ++i)
        if (_items[i]) _items[i]->SetActive(i == sector);
    if (_hubLabel) _hubLabel->SetText(sector < 0 ? "Spin!" : PrizeName(sector));
}

void RouletteWindow::Spin(bool ad) {
    // The button is the guard; a spin under way or too little gold buys nothing either way.
    if (ad || spinning_ || Saves::Coins() < kPrice) return;
    Saves::Coins() -= kPrice;
    RedrawMoney();
    // Refreshes the button for the gold that is left; SpinTask redraws again once spinning_ is
    // set, which hides the buttons.
    Redraw();
    Callback_Spin();
}

// The upper bound is exclusive, hence the + 1 that lets kMostSteps itself be drawn.
int RouletteWindow::DrawChanges() {
    return engine::Random::Range(kFewestSteps, kMostSteps + 1);
}

// On eight sectors 63 % 8 is 7, the blank, so 63 becomes 64 and stops on sector 0. The counts 63,
// 71 and 79 thereby join 64 and 72 there, five of the twenty possible draws. `sectors` must not be
// 0.
int RouletteWindow::StepsFor(int changes, int sectors) {
    return changes % sectors == kBlankSector ? changes + 1 : changes;
}

int RouletteWindow::StopSector(int changes, int sectors) {
    return StepsFor(changes, sectors) % sectors;
}

float RouletteWindow::SpeedCurve(float t) {
    t = std::clamp(t, 0.f, 1.f);
    for (std::size_t k = 1; k < kSpeedKeys.size(); ++k) {
        const auto [t1, v1] = kSpeedKeys[k];
        if (t > t1) continue;
        const auto [t0, v0] = kSpeedKeys[k - 1];
        return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
    }
    return kSpeedKeys.back().second;
}

// Neither checks nor takes gold; Spin does both beforehand.
void RouletteWindow::Callback_Spin() {
    if (Actions::Quests::OnTaskComplete)
        Actions::Quests::OnTaskComplete(QuestType::SpinFortuneWheel, std::any());
    Interface* ui = Interface::Instance();
    if (!ui) return;
    // Set before the task starts, so that a further Spin is turned away from here on.
    spinning_ = true;
    lastPrize_.clear();
    ShowPrize(false);
    ui->StartTask(SpinTask(DrawChanges()), "RouletteSpin");
}

engine::Task RouletteWindow::SpinTask(int changes) {
    // At least 1, since the count is a divisor below even if no sector was collected.
    const int sectors = std::max(1, static_cast<int>(_items.size()));
    Redraw();
    selected_ = 0;
    changes = StepsFor(changes, sectors);
    // Both ends are included: the walk begins on sector 0 and its last pass lights the stopping
    // sector. For 60 steps that is 61 highlights, ending on 60 % 8 = 4.
    for (int i = 0; i <= changes; ++i) {
        selected_ = i % sectors;
        Highlight(selected_);
        if (Sounds* sounds = Sounds::Instance())
            sounds->PlaySound(Sounds::SoundType::RouletteClick, 0.6f);
        // The cast keeps the division fractional; in integers the progress would stay 0 until the
        // last step and the wheel would never slow.
        co_await engine::WaitSeconds((1.f - SpeedCurve(static_cast<float>(i) / changes)) *
                                     kLongestStep);
    }
    if (MenuWindow* menu = MenuWindow::Find()) menu->ShowConfettiEffect();
    if (Sounds* sounds = Sounds::Instance())
        sounds->PlaySound(Sounds::SoundType::RouletteReward, 1.f);
    lastSector_ = selected_;
    // Granted before the redraws that follow: RedrawMoney needs the new gold and ShowPrize the new
    // text.
    lastPrize_ = GrantPrize(selected_);
    RedrawMoney();
    engine::Log::Info("fortune wheel: sector ", selected_, ", ",
                      lastPrize_.empty() ? "nothing new" : lastPrize_);
    ShowPrize(true);
    Redraw();
    // spinning_ stays set for one more second, keeping the buttons away while the prize pops in.
    co_await engine::WaitSeconds(1.f);
    spinning_ = false;
    Redraw();
}

std::string RouletteWindow::TileName(int sector) {
    switch (sector) {
        case 0:
            return "SMG";
        case 2:
            return "Shotgun";
        case 1:
        case 5:
            return "+" + std::to_string(kRankPrize) + " rank";
        case 3:
        case 4:
            return "Skin";
        case 6:
            return std::to_string(kGoldPrize);
        default:
            return "Nextbots";  // never stopped on: the game's own tile
    }
}

std::string RouletteWindow::PrizeName(int sector) {
    const Configuration* config = Configuration::Data();
    switch (sector) {
        case 0:
        case 2: {
            const LootType weapon = sector == 0 ? LootType::Weapon_11 : LootType::Weapon_16;
            const std::string title = config ? config->GetStoreWeapon(weapon).Title : "";
            // The fallback matters beyond looks: GiveWeapon returns this text, and an empty one
            // would be read as nothing granted.
            return title.empty() ? "A weapon" : title;
        }
        case 1:
            return "+" + std::to_string(kRankPrize) + " human rank";
        case 3:
            return "Nextbot skin";
        case 4:
            return "Human skin";
        case 5:
            return "+" + std::to_string(kRankPrize) + " nextbot rank";
        case 6:
            return std::to_string(kGoldPrize) + " gold";
        default:
            return "Nextbots";
    }
}

// Rank is paid as kills on the matching side. Rank and gold pay every time, while weapons and
// skins can come back empty when there is nothing new to give.
std::string RouletteWindow::GrantPrize(int sector) {
    switch (sector) {
        case 0:
            return GiveWeapon(LootType::Weapon_11);
        case 1:
            Saves::PlayerHumanKills() += kRankPrize;
            return PrizeName(1);
        case 2:
            return GiveWeapon(LootType::Weapon_16);
        case 3:
            return GiveSkin(Side::Nextbot, 11);
        case 4:
            return GiveSkin(Side::Human, 3);
        case 5:
            Saves::PlayerNextbotKills() += kRankPrize;
            return PrizeName(5);
        case 6:
            Saves::Coins() += kGoldPrize;
            return PrizeName(6);
        default:
            return {};
    }
}
