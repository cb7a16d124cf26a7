/*
 * Reports the store and the rating list as JSON for `dump`, and adds a command that opens the
 * rating on a pretend win. DescribeStore and DescribeRating first write what Saves holds, which
 * needs no window, and then add the window's own keys if Find returns one. Cells and Rows turn the
 * cells and rows of those windows into arrays. The describing functions only read; `rating.test`
 * is what acts on a window, so a script runs it before dumping the climb.
 */
#include "app/commands/ProgressionCommands.h"

#include "game/data/Saves.h"
#include "game/ui/menu/BuyAllOffer_StoreItem.h"
#include "game/ui/menu/RatingWindow.h"
#include "game/ui/menu/Skins_StoreItem.h"
#include "game/ui/menu/StoreWindow.h"
#include "game/ui/menu/Weapon_StoreItem.h"

using engine::Console;
using nlohmann::json;

namespace {

// Walks two levels below the items root, rows and then their cells, and skips inactive objects at
// both. A closed store or a missing root gives an empty array, not null.
json Cells(const StoreWindow& store) {
    json cells = json::array();
    const engine::GameObject* root = store.ItemsRoot();
    if (!root || !store.Opened()) return cells;
    for (const auto* row : root->Children()) {
        if (!row->ActiveSelf()) continue;
        for (const auto* cell : row->Children()) {
            if (!cell->ActiveSelf()) continue;
            json entry = {{"name", cell->Name()}};
            // The component found on the cell decides the fields. The buy-all cell gets a price
            // but no bought flag, and a cell with none of the three components still goes in with
            // its name alone.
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
    // Written before the early return, so the key exists without a window too and is then false.
    out["opened"] = window && window->Opened();
    if (!window) return out;
    out["tab"] = window->CurrentTab();
    out["cells"] = Cells(*window);
    // Null stands for no open preview; the key is there whenever the window is.
    out["preview"] = nullptr;
    if (window->PreviewOpened()) {
        const auto& weapon = window->LastWeaponPreview();
        out["preview"] = {{"weapon", NameOf(weapon.Weapon)}, {"title", weapon.Title},
                          {"category", NameOf(weapon.Type)}, {"price", weapon.Price},
                          {"yaw", window->PreviewYaw()},     {"dragging", window->Rotating()}};
    }
    return out;
}

json Rows(const std::vector<RatingItem*>& rows) {
    json out = json::array();
    for (const RatingItem* row : rows)
        out.push_back({{"place", row->Pos()},
                       {"name", row->Name()},
                       {"score", row->UserData().GetScore()},
                       {"medal", row->MedalShown()},
                       {"user", row->IsUser()}});
    return out;
}

// The user's place counts the rivals with a higher score, as the list orders them.
json DescribeRating() {
    const auto& data = Saves::Data();
    const int score = data.PlayerInfo.GetScore();
    int place = 1;
    // The comparison adds 0 or 1, and a rival with an equal score also counts as ahead. With a
    // score of 50 and rivals at 80, 50 and 20, the place is 1 + 1 + 1 = 3.
    for (const auto& rival : data.Users) place += rival.GetScore() >= score;
    json out = {{"place", place},
                {"score", score},
                {"coins", data.PlayerInfo.Coins},
                {"survivalTime", data.PlayerInfo.SurvivalTime},
                {"rivals", data.Users.size()}};
    const RatingWindow* window = RatingWindow::Find();
    out["opened"] = window && window->Opened();
    if (!window || !window->Opened()) return out;
    out["onWin"] = window->OnWin();
    // The window counts from 0 and the dump from 1: index 4 is place 5.
    out["oldPlace"] = window->OldIndex() + 1;
    out["newPlace"] = window->NewIndex() + 1;
    out["climbing"] = window->Climbing();
    out["champions"] = Rows(window->ChampionRows());
    out["rows"] = Rows(window->ListRows());
    return out;
}

}  // namespace

void RegisterProgressionCommands(Console& console) {
    console.Register({"rating.test", "",
                      "open the rating after a pretend win (20-89 gold, 120-399 s)", 0, 0,
                      [](const Console::Args&, std::string& out) {
                          RatingWindow* window = RatingWindow::Find();
                          // The comma operator stores the message first and then returns false,
                          // the command's failure result.
                          if (!window) return out = "the rating window is not built", false;
                          window->ShowTest();
                          out = "place " + std::to_string(window->OldIndex() + 1) + " -> " +
                                std::to_string(window->NewIndex() + 1);
                          return true;
                      }});
    console.AddDumpSection("store", DescribeStore);
    console.AddDumpSection("rating", DescribeRating);
}
