#pragma once
// The game's page of the debug panel (F1 or the console's `debug`): gold, both sides' rank
// scores and a jump to any level, for testers. It is registered at start-up in every build
// and reached only through the panel; nothing in the game depends on it.
#include <memory>
#include <string>
#include <string_view>

#include "game/tools/MulticastEvent.h"

class DebugOptions {
public:
    static constexpr int kLowestLevel = 1;
    static constexpr int kHighestLevel = 999;

    // The instance shown in the panel; null before start-up.
    static DebugOptions* Current() { return current_.get(); }
    // Creates the instance (level 1) and registers its entries with the panel, once.
    static void OnStartup();

    // "Coins": gold given or taken (it may go below 0), the money display redrawn.
    void Add_100_Coins() { AddCoins(100); }
    void Add_1000_Coins() { AddCoins(1000); }
    void Remove_100_Coins() { AddCoins(-100); }
    // "Player Human" / "Player Nextbot": the rank scores.
    int H_Score() const;
    void H_Add_1_Score() { AddHumanScore(1); }
    void H_Add_10_Score() { AddHumanScore(10); }
    void H_Add_100_Score() { AddHumanScore(100); }
    int N_Score() const;
    void N_Add_1_Score() { AddNextbotScore(1); }
    void N_Add_10_Score() { AddNextbotScore(10); }
    void N_Add_100_Score() { AddNextbotScore(100); }
    // "Level": the level to jump to, 1 to 999, and the jump: the saved level and its map
    // in the campaign order, then back to the menu, which shows them.
    int Level() const { return _leveToLoad; }
    void SetLevelNumber(int level);
    void SetLevel();

    // Raised with the sender and the property's name when a property changes.
    MulticastEvent<DebugOptions&, std::string_view> PropertyChanged;
    void OnPropertyChanged(std::string_view propertyName) {
        PropertyChanged.Raise(*this, propertyName);
    }

private:
    void AddCoins(int amount);
    void AddHumanScore(int amount);
    void AddNextbotScore(int amount);
    void Register();

    static inline std::unique_ptr<DebugOptions> current_;
    int _leveToLoad = 1;
};
