/*
 * Turns a store cell into an offer that buys every weapon or every nextbot skin at one price. Set
 * stores the type, labels the cell and binds its button to Click. Click checks the balance, takes
 * the price, adds the goods not yet owned to the saved store data and only then refreshes the
 * window, so that it draws the new state.
 */
#include "game/ui/menu/BuyAllOffer_StoreItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/data/Configuration.h"
#include "game/data/Saves.h"
#include "game/tools/orvik/UITools.h"
#include "game/ui/menu/StoreWindow.h"

// Meant to be called once per cell, as each call adds another click listener.
void BuyAllOffer_StoreItem::Set(ItemType type) {
    _myType = type;
    engine::GameObject& cell = GetGameObject();
    // Cells already named as offers keep their name; other cells are named after what they sell.
    if (cell.Name() != "OfferAllWeapons" && cell.Name() != "OfferAllSkins")
        cell.SetName(type == ItemType::Weapon ? "BuyAllWeapons" : "BuyAllSkins");
    if (auto* price = cell.Find("PricePanel/PriceText"))
        if (auto* text = price->GetComponent<engine::Text>())
            text->SetText(Orvik::UI::Tools::UITools::ToMoneyFormat(StoreWindow::kBuyAllPrice));
    if (auto* button = GetComponent<engine::Button>())
        button->OnClick().AddListener([this] { Click(); });
}

void BuyAllOffer_StoreItem::Click() {
    StoreWindow* window = GetComponentInParent<StoreWindow>(true);
    // Too few coins only brings up the store window and takes nothing. A balance equal to the
    // price is enough and ends at 0.
    if (Saves::Coins() < StoreWindow::kBuyAllPrice) {
        if (window) window->Show();
        return;
    }
    const Configuration* config = Configuration::Data();
    Saves::Coins() -= StoreWindow::kBuyAllPrice;
    auto& store = Saves::Data().Store;
    if (_myType == ItemType::Weapon) {
        for (const auto& weapon :
             config ? config->GetStoreWeapons() : std::vector<Configuration::StoreWeaponPreset>{}) {
            if (StoreWindow::IsWeaponBought(weapon.Weapon)) {
                engine::Log::Info("User already have weapon: ", NameOf(weapon.Weapon));
                continue;
            }
            // A newly bought weapon starts with Skin_0 as its one owned skin.
            store.BoughtWeapons.push_back(
                {weapon.Weapon, {static_cast<int>(Configuration::StoreWeaponSkinType::Skin_0)}});
        }
    } else {
        for (const auto& skin :
             config ? config->Nextbots() : std::vector<Configuration::NextbotInfoPreset>{}) {
            auto& owned = store.BoughtNextbotSkins.Skins;
            // Looks in the live list, so an id is added at most once. Owning B with A, B and C on
            // offer, the list ends as B, A, C.
            if (std::find(owned.begin(), owned.end(), skin.StoreId) != owned.end()) {
                engine::Log::Info("User already have skin: ", skin.Name);
                continue;
            }
            owned.push_back(skin.StoreId);
        }
    }
    if (window) {
        window->RedrawMoney();
        window->Show(
            static_cast<int>(_myType == ItemType::Weapon ? ItemType::Weapon : ItemType::Skins));
    }
}
