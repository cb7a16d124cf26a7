/*
 * Keeps a list of rows for the human participants in step with the match. LoadPlayers restarts the
 * Listing task, which clears the old rows, gathers the participants and adds rows at once or with
 * pauses, raising PlayersLoaded at the end. From then on, and even during the listing, Update
 * compares each row with its player, while UpdateScore lets other code push a change. Reorder puts
 * the standing rows above the downed ones, in the list and on screen alike.
 */
#include "game/ui/menu/LeaderboardWindow.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/match/IPlayer.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/tools/UITools.h"
#include "game/ui/Interface.h"
#include "game/ui/menu/LeaderboardItem.h"

using Side = Configuration::PlayerType;

namespace {

// Null for an empty reference as well as for a component that is no player, so callers test the
// result each time.
IPlayer* PlayerOf(const engine::Ref<engine::Component>& component) {
    return dynamic_cast<IPlayer*>(component.Get());
}

}  // namespace

LeaderboardWindow* LeaderboardWindow::Find() {
    const Interface* ui = Interface::Instance();
    return ui ? dynamic_cast<LeaderboardWindow*>(ui->Windows().Leaderboard.Get()) : nullptr;
}

void LeaderboardWindow::Awake() {
    _itemsRoot = PartObject("ItemsRoot");
}

void LeaderboardWindow::LoadPlayers(bool force) {
    // Lowered before the task starts, so that nobody waiting on the list takes the previous one
    // for complete.
    PlayersLoaded = false;
    // A listing still pausing between rows must stop here, or two tasks would add rows to the same
    // list.
    StopAllTasks();
    StartTask(Listing(force), "Listing");
}

engine::Task LeaderboardWindow::Listing(bool force) {
    for (const Row& row : _items)
        if (row.item) engine::Destroy(&row.item->GetGameObject());
    _items.clear();
    // Even with force the list is complete no earlier than the next frame.
    co_await engine::NextFrame();
    const Map* map = Map::Instance();
    const Level* level = LoadedLevel();
    // Held as references and not as plain pointers, because participants may disappear while the
    // task is paused.
    std::vector<engine::Ref<engine::Component>> participants;
    if (map)
        for (auto* component : map->GetComponentsInChildren<engine::Component>(true))
            if (dynamic_cast<IPlayer*>(component)) participants.emplace_back(component);
    engine::Ref<engine::Component> user =
        dynamic_cast<engine::Component*>(level ? level->User() : nullptr);
    const auto pause = [force] {
        return engine::WaitSeconds(force ? 0.f : engine::Random::Range(0.4f, 0.6f));
    };
    // A user playing a nextbot gets no row, as the list holds humans only.
    if (const IPlayer* player = PlayerOf(user); player && player->PlayerType() == Side::Human)
        CreateItem(*user);
    Rebuild();
    if (!force) co_await pause();
    for (const auto& participant : participants) {
        // The user's row counts too: with it listed, at most nine others follow.
        if (static_cast<int>(_items.size()) >= kMaxRows) break;
        const IPlayer* player = PlayerOf(participant);
        // Gone during a pause (the round restarted under the list): nothing to list.
        if (!player || participant == user || player->PlayerType() != Side::Human) continue;
        CreateItem(*participant);
        Rebuild();
        if (!force) co_await pause();
    }
    PlayersLoaded = true;
}

void LeaderboardWindow::CreateItem(engine::Component& participant) {
    const IPlayer* player = dynamic_cast<IPlayer*>(&participant);
    if (!_itemsRoot || !player) return;
    LeaderboardItem* item = LeaderboardItem::Create("UI/LeaderboardRow", *_itemsRoot);
    if (!item) return;
    if (const auto& info = player->PlayerInfo()) {
        item->Set(info->Name, info->Color);
        // Has to follow Set, which puts the shown score back to 0.
        item->RedrawScore(info->Score);
    }
    item->SetIsDead(player->IsDead());
    if (const Level* level = LoadedLevel(); level && level->User() == player)
        item->ShowPlayerOutline();
    _items.push_back({&participant, item});
}

void LeaderboardWindow::Rebuild() {
    if (!_itemsRoot) return;
    if (auto* rect = _itemsRoot->GetComponent<engine::RectTransform>())
        Tovrin::Tools::UITools::ForceRebuild(*rect);
}

void LeaderboardWindow::UpdateScore(IPlayer& player) {
    const auto row = std::find_if(_items.begin(), _items.end(),
                                  [&](const Row& r) { return PlayerOf(r.player) == &player; });
    // Nextbots end here as well, since they are never given a row.
    if (row == _items.end() || !row->item) return;
    if (player.PlayerInfo()) row->item->RedrawScore(player.PlayerInfo()->Score);
    row->item->SetIsDead(player.IsDead());
    Reorder();
}

void LeaderboardWindow::Reorder() {
    // Stable, so rows keep their order within each group: A, B, C with B down becomes A, C, B.
    // Scores play no part in the order.
    std::stable_partition(_items.begin(), _items.end(),
                          [](const Row& row) { return row.item && !row.item->IsDead(); });
    int index = 0;
    // The index advances only for rows that still exist, which leaves no gaps in the sibling
    // order.
    for (const Row& row : _items)
        if (row.item) row.item->GetGameObject().SetSiblingIndex(index++);
    Rebuild();
}

void LeaderboardWindow::Update() {
    // An in-match list: back in the lobby, however the match was left, it goes.
    if (!LoadedLevel()) {
        Hide();
        return;
    }
    bool struck = false;
    for (const Row& row : _items) {
        const IPlayer* player = PlayerOf(row.player);
        if (!player || !row.item) continue;
        const int score = player->PlayerInfo() ? player->PlayerInfo()->Score : 0;
        // Text is set only when the score differs from the one shown, not on every frame.
        if (score != row.item->ViewScore()) row.item->RedrawScore(score);
        // Works both ways: a player standing again loses the strike line and rejoins the upper
        // group.
        if (player->IsDead() != row.item->IsDead()) {
            row.item->SetIsDead(player->IsDead());
            struck = true;
        }
    }
    // One reorder after the loop covers several changes in a frame and leaves _items untouched
    // while it is being walked.
    if (struck) Reorder();
}
