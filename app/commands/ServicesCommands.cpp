/*
 * Drives the sandbox cards and the country check from the console and dumps the state of the
 * sandbox, the privacy notice and the review prompt. Pick and CheckCountry look up their object
 * first and answer with a reason when the scene has none. The three Describe functions return null
 * in that case, which tells a missing object from one that is merely closed.
 */
#include "app/commands/ServicesCommands.h"

#include <nlohmann/json.hpp>

#include "app/commands/ParseNumber.h"
#include "engine/net/WebAddress.h"
#include "game/data/Saves.h"
#include "game/services/GDPR.h"
#include "game/services/RateUsWindow.h"
#include "game/ui/sandbox/SandboxItem.h"
#include "game/ui/sandbox/SandboxWindow.h"

using engine::Console;
using nlohmann::json;

namespace {

// A card by its place in the list (from 0) or by its nextbot's name.
SandboxItem* FindCard(const SandboxWindow& window, const std::string& which) {
    const auto items = window.Items();
    std::size_t index = 0;
    // A number within the list wins over a name. With five cards, "2" is the third card, while "7"
    // is out of range and is tried as a name. If names repeat, the first card is taken.
    if (ParseNumber(which, index) && index < items.size()) return items[index];
    for (SandboxItem* item : items)
        if (item->Info().Name == which) return item;
    return nullptr;
}

bool Pick(const Console::Args& a, std::string& out) {
    SandboxWindow* window = SandboxWindow::Find();
    if (!window) return out = "no sandbox window in this scene", false;
    // DescribeSandbox lists the cards of a closed window too, but a click needs the window open.
    if (!window->Opened()) return out = "the sandbox window is closed (window.show Sandbox)", false;
    SandboxItem* card = FindCard(*window, a[0]);
    if (!card) return out = "no card " + a[0], false;
    // The command succeeds once the click is made and does not say what came of it; the card's
    // `locked` flag is in the dump.
    card->Click();
    return true;
}

bool CheckCountry(const Console::Args& a, std::string& out) {
    GDPR* gdpr = GDPR::Instance();
    if (!gdpr) return out = "no privacy notice in this scene", false;
    std::string reason;
    // The test for an argument must come first, as a[0] does not exist when the command is given
    // alone. A refused address ends the command before any check is started.
    if (!a.empty() && !engine::IsWebAddress(a[0], reason)) return out = reason + ": " + a[0], false;
    gdpr->CheckCountry(a.empty() ? std::string() : a[0]);
    return true;
}

json DescribeSandbox() {
    const SandboxWindow* window = SandboxWindow::Find();
    if (!window) return json();
    json cards = json::array();
    for (const SandboxItem* item : window->Items())
        cards.push_back({{"name", item->Info().Name},
                         {"price", item->Info().Price},
                         {"storeId", item->Info().StoreId},
                         {"locked", item->Locked()}});
    return {{"open", window->Opened()},
            {"cards", cards},
            {"unlocked", window->UnlockedAdItems()},
            {"firstShow", window->FirstShow()}};
}

json DescribeGdpr() {
    const GDPR* gdpr = GDPR::Instance();
    if (!gdpr) return json();
    return {{"accepted", gdpr->Accepted()},
            {"shown", gdpr->PanelShown()},
            {"checked", gdpr->Checked()},
            {"country", gdpr->Country()},
            {"lastError", gdpr->LastError()}};
}

json DescribeRateUs() {
    const RateUsWindow* window = RateUsWindow::Find();
    if (!window) return json();
    // `offered` is read from the save, the other fields from the window.
    return {{"open", window->Opened()},
            {"offered", Saves::RateUsShown()},
            {"reviewing", window->Reviewing()},
            {"lastError", window->LastError()}};
}

}  // namespace

void RegisterServicesCommands(Console& console) {
    console.Register({"sandbox.pick", "<index or name>",
                      "click a card of the open sandbox window: its nextbot appears", 1, 1, Pick});
    console.Register({"gdpr.check", "[url]",
                      "ask the geolocation service again, at this address for this run", 0, 1,
                      CheckCountry});
    console.AddDumpSection("sandbox", DescribeSandbox);
    console.AddDumpSection("gdpr", DescribeGdpr);
    console.AddDumpSection("rateus", DescribeRateUs);
}
