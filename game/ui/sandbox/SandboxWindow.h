#pragma once
// The sandbox editor: every nextbot kind but the cheapest as a card, five to a row, sorted by
// price; picking a card drops that nextbot a few steps in front of the user, into the level's
// list like any other. Built from the layout "UI/SandboxWindow"; its cards from
// "UI/SandboxItemsGroup" (a row) and "UI/SandboxItem", made on Show and destroyed on Hide.
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/Configuration.h"
#include "game/ui/WindowCore.h"

namespace engine {
class ScrollView;
}
class SandboxItem;

class SandboxWindow : public WindowCore {
public:
    static constexpr int kCardsPerRow = 5;

    // The window the interface holds; null before it is built.
    static SandboxWindow* Find();
    // The kinds the cards show, in order: sorted by price (equal prices keep the
    // configuration's order), the cheapest left out.
    static std::vector<Configuration::NextbotInfoPreset> Cards(
        const std::vector<Configuration::NextbotInfoPreset>& kinds);

    // Shows the window with fresh cards, scrolled to the top.
    void Show() override;
    // Destroys the cards, then hides.
    void Hide() override;
    // As the back button: the cards go, the match goes on.
    void Back() override { Hide(); }
    // A map finished loading: nothing unlocked yet in this match.
    void Prepare();
    // One nextbot of that kind in front of the user, on the walkable area.
    void SelectItem(const Configuration::NextbotInfoPreset& info);

    // Store ids of the cards unlocked during this match.
    const std::vector<int>& UnlockedAdItems() const { return _unlockedAdItems; }
    // Unlocks a card's kind for the rest of the match.
    void Unlock(int storeId) { _unlockedAdItems.push_back(storeId); }
    // The cards shown now, row by row.
    std::vector<SandboxItem*> Items() const;
    bool FirstShow() const { return _firstShow; }

protected:
    // Finds the card list and binds the back button.
    void Awake() override;

private:
    void LoadItems();
    void ClearItems();

    engine::Ref<engine::GameObject> _itemsRoot;
    engine::Ref<engine::ScrollView> _scroll;
    std::vector<int> _unlockedAdItems;
    bool _firstShow = true;
};
