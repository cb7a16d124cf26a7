/*
 * Shows and pays the reward of each rank item. RankTableItemCore calls SetReward once the entry is
 * copied into `_info`, and GiveReward when the reward is due; both work from that copy. Gold goes
 * into the saved coins, a weapon into the saved purchases, and maps and skins go through the
 * menu's cards and the store.
 */
#include "game/ui/menu/RankTableItems.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Saves.h"
#include "game/tools/Actions.h"
#include "game/tools/Assets.h"
#include "game/ui/menu/MapItem.h"
#include "game/ui/menu/MenuWindow.h"
#include "game/ui/menu/StoreWindow.h"

namespace {

// A reference without a picture hides the image, so no earlier sprite stays in view.
void ShowPicture(engine::Image* image, const std::string& reference) {
    if (!image) return;
    auto picture = Assets::Picture(reference);
    image->SetEnabled(picture != nullptr);
    if (picture) image->SetSprite({picture});
}

void ShowText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// The whole trimmed text must be one int: " 250 " gives 250, while "250 gold" stops before the end
// and gives nothing. Blank text, a leading plus and a number too large for int give nothing
// either; a minus is accepted, so "-5" gives -5.
std::optional<int> RankTableItem_Gold::Amount(const std::string& description) {
    const auto first = description.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = description.find_last_not_of(" \t\r\n");
    const char* begin = description.data() + first;
    const char* end = description.data() + last + 1;
    int amount = 0;
    const auto [stop, error] = std::from_chars(begin, end, amount);
    if (error != std::errc() || stop != end) return std::nullopt;
    return amount;
}

void RankTableItem_Gold::SetReward() {
    ShowText(Part<engine::Text>("RewardValueLabel"), _info.RewardDescription);
}

void RankTableItem_Gold::GiveReward() {
    const auto amount = Amount(_info.RewardDescription);
    if (!amount) {
        engine::Log::Error("the rank ", _info.TargetScore, " pays no gold: \"",
                           _info.RewardDescription, "\" is not a whole number");
        return;
    }
    Saves::Coins() += *amount;
    MenuWindow::RedrawMoney();
}

Configuration::MapType RankTableItem_Map::MapOf(int rewardId) {
    using Map = Configuration::MapType;
    switch (rewardId) {
        case 0:
            return Map::BigCity;
        case 1:
            return Map::Lloydminster;
        case 2:
            return Map::Backrooms;
        default:
            return Map::None;
    }
}

void RankTableItem_Map::SetReward() {
    ShowText(Part<engine::Text>("MapTitleLabel"), _info.RewardDescription);
    ShowPicture(Part<engine::Image>("MapPreview"), _info.RewardIcon);
}

void RankTableItem_Map::GiveReward() {
    const Configuration::MapType map = MapOf(_info.RewardId);
    // Without a menu no card is opened, yet the quest and the skin below still go through.
    if (MenuWindow* menu = MenuWindow::Find())
        for (MapItem* card : menu->GetComponentsInChildren<MapItem>(true))
            if (card->Map() == map) card->SetOpened(true);
    // The delegate may be unset, so it is tested. The map travels as an int: std::any gives a
    // value back only as the exact type stored, so the receiver has to ask for int.
    if (Actions::Quests::OnTaskComplete)
        Actions::Quests::OnTaskComplete(QuestType::OpenMap, static_cast<int>(map));
    StoreWindow::BuyPlayerSkin(MenuWindow::SelectedPlayer, _info.RewardId);
}

void RankTableItem_NewSkin::SetReward() {
    ShowPicture(Part<engine::Image>("SkinPreview"), _info.RewardIcon);
}

void RankTableItem_NewSkin::GiveReward() {
    StoreWindow::BuyPlayerSkin(MenuWindow::SelectedPlayer, _info.RewardId);
}

void RankTableItem_Weapon::SetReward() {
    ShowText(Part<engine::Text>("WeaponTitleLabel"), _info.RewardTitle);
    ShowText(Part<engine::Text>("WeaponDescriptionLabel"), _info.RewardDescription);
    ShowPicture(Part<engine::Image>("WeaponPreview"), _info.RewardIcon);
}

void RankTableItem_Weapon::GiveReward() {
    if (_info.RewardId != 0) return;
    Saves::Data().Store.BoughtWeapons.push_back(
        {Loot::Type::Weapon_15, {static_cast<int>(Configuration::StoreWeaponSkinType::Skin_0)}});
}
