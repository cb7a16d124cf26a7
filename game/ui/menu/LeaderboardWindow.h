#pragma once
// The in-match list of the human participants: nickname in its own colour, score, and a
// strike line once down, the user's own row first when the user plays a human. While a match
// loads the rows appear one by one, as if players were joining; the loading window waits
// for the list to be complete. Down participants sink below the standing ones. Built from the
// layout "UI/LeaderboardWindow", one "UI/LeaderboardRow" per row.
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/WindowCore.h"

class IPlayer;
class LeaderboardItem;

class LeaderboardWindow : public WindowCore {
public:
    static constexpr int kMaxRows = 10;

    struct Row {
        engine::Ref<engine::Component> player;
        engine::Ref<LeaderboardItem> item;
    };

    // The list the interface holds; null before it is built.
    static LeaderboardWindow* Find();

    // Lists the match afresh: with `force` every row at once, otherwise one by one with short
    // pauses. `PlayersLoaded` turns true when the list is complete.
    void LoadPlayers(bool force);
    // The participant's row redrawn from its score and state, then the rows reordered;
    // participants without a row are ignored.
    void UpdateScore(IPlayer& player);

    bool PlayersLoaded = false;
    const std::vector<Row>& Items() const { return _items; }

protected:
    void Awake() override;
    // Follows scores and downs as they happen.
    void Update() override;

private:
    engine::Task Listing(bool force);
    void CreateItem(engine::Component& participant);
    void Reorder();
    void Rebuild();

    engine::Ref<engine::GameObject> _itemsRoot;
    std::vector<Row> _items;
};
