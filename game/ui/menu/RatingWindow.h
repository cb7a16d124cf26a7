#pragma once
// The rating: about two hundred generated rivals and the user, ordered by score (gold plus
// seconds survived). The three best stand apart with medals; below them a short stretch of
// the list round the user's place. Opened from the menu, and after a won round inside the
// round-end screen, where the round's gold and time are booked into the user's entry while
// the list is built and the user's row then climbs visibly to its new place. At every launch
// but the first the rivals gain a little score. Built from the layout "UI/RatingWindow", rows
// from "UI/RatingItem".
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Saves.h"
#include "game/ui/WindowCore.h"
#include "game/ui/menu/RatingItem.h"

class RatingWindow : public WindowCore {
public:
    using AddScoreCallback = std::function<void()>;
    using UserDataPreset = Saves::UserDataPreset;
    // Over the round-end screen: how long the place stays in view before and after a climb,
    // and how long the list takes to slide away.
    static constexpr float kReadSeconds = 1.5f;
    static constexpr float kLeaveSeconds = 0.3f;

    // Which rows the list shows, from the user's index before (`oldIndex`) and after
    // (`newIndex`) the round's score, among `count` entries ordered best first.
    struct Listing {
        int first = 0;
        int last = -1;
        // The user's new place is among the first three: its spacer goes there, at `newIndex`.
        bool newPlaceAmongChampions = false;
    };
    static Listing ListedRows(int oldIndex, int newIndex, int count);

    // The rating the interface holds; null before it is built.
    static RatingWindow* Find();

    // From the menu: no score to add, the normal layout.
    void Show() override;
    // Opens the list; `addScore` (may be empty) runs once while it is built. `onWin` is the
    // layout over the round-end screen: no background or close button, smaller, and gone by
    // itself once the climb has been seen, so the round's reward and buttons can be reached.
    void Show(AddScoreCallback addScore, bool onWin);
    // Every row destroyed, the window hidden; a climb under way ends.
    void Hide() override;
    // Every rival gains 3 to 19 gold and 30 to 239 seconds.
    static void AddUsersScore();
    // The list after a pretend win of 20 to 89 gold and 120 to 399 seconds.
    void ShowTest();

    // The entries in the order the last Show left them, best first, and the user's index in
    // it before and after the score was added.
    const std::vector<const UserDataPreset*>& Order() const { return _order; }
    int OldIndex() const { return _oldIndex; }
    int NewIndex() const { return _newIndex; }
    bool OnWin() const { return _onWin; }
    bool Climbing() const { return IsTaskRunning("MoveToNewPos"); }
    // The rows shown, top to bottom: the first three, then the list.
    std::vector<RatingItem*> ChampionRows() const;
    std::vector<RatingItem*> ListRows() const;
    RatingItem* PlayerItem() const { return _playerItem.Get(); }

protected:
    void Awake() override;

private:
    void ClearItems();
    void LoadItems(const AddScoreCallback& addScore);
    RatingItem* CreateRow(engine::GameObject& parent, const UserDataPreset& user, int pos);
    // An empty row whose height the climb drives; 0 until then.
    engine::GameObject* CreateHolder(engine::GameObject& parent, int siblingIndex = -1);
    void Rebuild();
    engine::Task LeaveRoundEnd();
    engine::Task MoveToNewPos(engine::Ref<RatingItem> playerItem,
                              engine::Ref<engine::GameObject> oldPosHolder,
                              engine::Ref<engine::GameObject> newPosHolder,
                              std::vector<const UserDataPreset*> users, int newPos);

    engine::Ref<engine::GameObject> _championsRoot;
    engine::Ref<engine::GameObject> _listRoot;
    engine::Ref<engine::GameObject> _hideButton;
    std::map<const UserDataPreset*, engine::Ref<RatingItem>> _usersList;
    engine::Ref<engine::ScrollView> _listScroll;
    engine::Ref<RatingItem> _playerItem;
    engine::Ref<engine::Image> _background;

    engine::Ref<engine::GameObject> _panel;
    std::vector<std::pair<engine::Ref<RatingItem>, const UserDataPreset*>> _allRows;
    std::vector<const UserDataPreset*> _order;
    int _oldIndex = -1;
    int _newIndex = -1;
    bool _onWin = false;
    float _listHeight = 0.f;
    // Where the layout puts the panel: clear of the gold display above it.
    engine::Vec2 _panelPosition{0.f};
};
