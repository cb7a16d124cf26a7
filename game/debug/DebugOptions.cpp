/*
 * Gives testers panel entries that edit the saved coins, rank scores and level directly. OnStartup
 * keeps one instance, and Register hands the panel callbacks holding its address, so it must
 * outlive them. Edits go to the values in memory; nothing here calls Save().
 */
#include "game/debug/DebugOptions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/DebugPanel.h"
#include "game/data/Configuration.h"
#include "game/data/Saves.h"
#include "game/ui/match/RespawnWindow.h"
#include "game/ui/menu/MoneyHolder.h"

using engine::DebugPanel;

void DebugOptions::OnStartup() {
    if (!current_) current_ = std::make_unique<DebugOptions>();
    // The panel may have been cleared since (a new scene in the same process).
    const auto& categories = DebugPanel::Categories();
    // One category stands for the whole page: Register adds "Coins" first, so finding it means the
    // entries are already there and must not be added twice.
    const bool registered = std::any_of(categories.begin(), categories.end(),
                                        [](const auto& c) { return c.name == "Coins"; });
    if (!registered) current_->Register();
}

void DebugOptions::Register() {
    const auto button = [this](const char* category, const char* name, void (DebugOptions::*op)()) {
        // The method pointer is captured by value because the click comes long after Register has
        // returned.
        DebugPanel::AddButton(category, name, [this, op] { (this->*op)(); });
    };
    button("Coins", "Add_100_Coins", &DebugOptions::Add_100_Coins);
    button("Coins", "Add_1000_Coins", &DebugOptions::Add_1000_Coins);
    button("Coins", "Remove_100_Coins", &DebugOptions::Remove_100_Coins);
    DebugPanel::AddReadout("Player Human", "H_Score", [this] { return std::to_string(H_Score()); });
    button("Player Human", "H_Add_1_Score", &DebugOptions::H_Add_1_Score);
    button("Player Human", "H_Add_10_Score", &DebugOptions::H_Add_10_Score);
    button("Player Human", "H_Add_100_Score", &DebugOptions::H_Add_100_Score);
    DebugPanel::AddReadout("Player Nextbot", "N_Score",
                           [this] { return std::to_string(N_Score()); });
    button("Player Nextbot", "N_Add_1_Score", &DebugOptions::N_Add_1_Score);
    button("Player Nextbot", "N_Add_10_Score", &DebugOptions::N_Add_10_Score);
    button("Player Nextbot", "N_Add_100_Score", &DebugOptions::N_Add_100_Score);
    // The panel works in floats; adding 0.5 before the cast rounds to the nearest level, so 41.7
    // becomes 42.
    DebugPanel::AddNumber(
        "Level", "Level", [this] { return static_cast<float>(Level()); },
        [this](float value) { SetLevelNumber(static_cast<int>(value + 0.5f)); }, kLowestLevel,
        kHighestLevel, true);
    button("Level", "SetLevel", &DebugOptions::SetLevel);
}

void DebugOptions::AddCoins(int amount) {
    Saves::Coins() += amount;
    if (MoneyHolder* money = MoneyHolder::Instance()) money->Redraw();
    OnPropertyChanged("Coins");
}

int DebugOptions::H_Score() const {
    return Saves::PlayerHumanKills();
}

int DebugOptions::N_Score() const {
    return Saves::PlayerNextbotKills();
}

void DebugOptions::AddHumanScore(int amount) {
    Saves::PlayerHumanKills() += amount;
    OnPropertyChanged("H_Score");
}

void DebugOptions::AddNextbotScore(int amount) {
    Saves::PlayerNextbotKills() += amount;
    OnPropertyChanged("N_Score");
}

void DebugOptions::SetLevelNumber(int level) {
    // Only picks the target; SetLevel does the jump. The lower bound of 1 keeps the zero-based
    // level saved there from going negative.
    _leveToLoad = std::clamp(level, kLowestLevel, kHighestLevel);
    OnPropertyChanged("Level");
}

void DebugOptions::SetLevel() {
    // The saved level counts from zero and the maps repeat in order: with 5 maps, level 12 is
    // saved as 11 and gives location 11 % 5 = 1. The map order must not be empty, or the remainder
    // divides by zero.
    Saves::Level() = _leveToLoad - 1;
    Saves::Location() = Saves::Level() % static_cast<int>(Configuration::MapsOrder().size());
    if (RespawnWindow* window = RespawnWindow::Find())
        window->Menu();
    else
        engine::Log::Warning("debug options: no round-end window to leave the match through");
}
