#include "app/commands/ProgressionCommands.h"

#include "game/data/Saves.h"
#include "game/ui/menu/BuyAllOffer_StoreItem.h"
#include "game/ui/menu/Skins_StoreItem.h"
#include "game/ui/menu/StoreWindow.h"
#include "game/ui/menu/Weapon_StoreItem.h"

using engine::Console;
using nlohmann::json;

namespace {

json Cells(const StoreWindow& store) {
    json cells = json::array();
    const engine::GameObject* root = store.ItemsRoot();
    if (!root || !store.Opened()) return cells;
    for (const auto* row : root->Children()) {
        if (!row->ActiveSelf()) continue;
        for (const auto* cell : row->Children()) {
            if (!cell->ActiveSelf()) continue;
            json entry = {{"name", cell->Name()}};
            if (const auto* weapon = cell->GetComponent<Weapon_StoreItem>()) {
                entry["price"] = weapon->Preset().Price;
                entry["bought"] = weapon->Bought();
            } else if (const auto* skin = cell->GetComponent<Skins_StoreItem>()) {
                entry["price"] = skin->Preset().Price;
                entry["bought"] = skin->Bought();
            } else if (cell->GetComponent<BuyAllOffer_StoreItem>()) {
                entry["price"] = StoreWindow::kBuyAllPrice;
            }
            cells.push_back(entry);
        }
    }
    return cells;
}

json DescribeStore() {
    const auto& store = Saves::Data().Store;
    json weapons = json::array();
    for (const auto& record : store.BoughtWeapons)
        weapons.push_back({{"type", NameOf(record.Type)}, {"skins", record.Skins}});
    json out = {
        {"coins", Saves::Coins()},
        {"boughtWeapons", weapons},
        {"boughtNextbotSkins", store.BoughtNextbotSkins.Skins},
        {"boughtHumanSkins", store.BoughtHumanSkins.Skins},
        {"selectedWeapon", NameOf(static_cast<LootType>(Saves::PlayerSelectedWeapon()))},
        {"humanSelectedSkin", Saves::HumanSelectedSkin()},
        {"nextbotSelectedSkin", Saves::NextbotSelectedSkin()},
    };
    const StoreWindow* window = StoreWindow::Find();
    out["opened"] = window && window->Opened();
    if (!window) return out;
    out["tab"] = window->CurrentTab();
    out["cells"] = Cells(*window);
    out["preview"] = nullptr;
    if (window->PreviewOpened()) {
        const auto& weapon = window->LastWeaponPreview();
        out["preview"] = {{"weapon", NameOf(weapon.Weapon)}, {"title", weapon.Title},
                          {"category", NameOf(weapon.Type)}, {"price", weapon.Price},
                          {"yaw", window->PreviewYaw()},     {"dragging", window->Rotating()}};
    }
    return out;
}

}  // namespace

void RegisterProgressionCommands(Console& console) {
    console.AddDumpSection("store", DescribeStore);
}
