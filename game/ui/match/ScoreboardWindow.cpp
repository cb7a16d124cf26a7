/*
 * Collects the level's participants into a human list and a nextbot list, draws a row per entry
 * and decides from the score totals whether the humans won. Show does the whole job: it clears old
 * rows, gathers, orders and stores the entries, then draws them. Hide removes the rows but keeps
 * the stored lists, which ResetScore walks later to zero the players' own scores. Awake has to
 * bind the score labels before Show writes to them.
 */
#include "game/ui/match/ScoreboardWindow.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/match/IPlayer.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/tools/NavMeshTools.h"
#include "game/ui/menu/LeaderboardItem.h"
#include "game/ui/menu/LeaderboardWindow.h"

namespace {

int Total(const std::vector<ScoreboardWindow::Entry>& entries) {
    int total = 0;
    for (const auto& entry : entries) total += entry.score;
    return total;
}

}  // namespace

// Sorts ascending and then reverses, which is what flips equal scores: A 5, B 9, C 5 sorts to A,
// C, B and comes out as B, C, A.
std::vector<ScoreboardWindow::Entry> ScoreboardWindow::Ordered(std::vector<Entry> entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.score < b.score; });
    std::reverse(entries.begin(), entries.end());
    return entries;
}

void ScoreboardWindow::Awake() {
    _humansScoreLabel = Part<engine::Text>("HumansScoreLabel");
    _nextbotsScoreLabel = Part<engine::Text>("NextbotsScoreLabel");
    // The entries go into the scrolled content of each list.
    for (auto [name, root] : {std::pair{"HumansItemsRoot", &_humansItemsRoot},
                              std::pair{"NextbotsItemsRoot", &_nextbotsItemsRoot}})
        if (engine::GameObject* list = PartObject(name)) *root = list->Find("Content");
    if (auto* close = Part<engine::Button>("ScoreboardCloseButton"))
        close->OnClick().AddListener([this] { Hide(); });
}

void ScoreboardWindow::Show() {
    Clear();
    GetGameObject().SetAsLastSibling();
    WindowCore::Show();
    std::vector<Entry> humans;
    std::vector<Entry> nextbots;
    const Level* level = LoadedLevel();
    const IPlayer* user = level ? level->User() : nullptr;
    if (level)
        for (auto* component : level->GetComponentsInChildren<engine::Component>()) {
            auto* player = dynamic_cast<IPlayer*>(component);
            // Components that are no player, and players without info yet, get no entry and add
            // nothing to a total.
            if (!player || !player->PlayerInfo()) continue;
            const auto& info = *player->PlayerInfo();
            // Name and score are copied, so an entry keeps the values of this listing while the
            // player plays on.
            Entry entry{player, info.Name, info.Score, info.Color, player == user};
            (player->PlayerType() == Configuration::PlayerType::Human ? humans : nextbots)
                .push_back(entry);
        }
    _humansItems = Ordered(std::move(humans));
    _nextbotsItems = Ordered(std::move(nextbots));
    _built = true;
    Draw(_humansItems, _humansItemsRoot.Get());
    Draw(_nextbotsItems, _nextbotsItemsRoot.Get());
    const int humansTotal = Total(_humansItems);
    const int nextbotsTotal = Total(_nextbotsItems);
    _humansScoreLabel->SetText(std::to_string(humansTotal));
    _nextbotsScoreLabel->SetText(std::to_string(nextbotsTotal));
    // With no level loaded both totals are 0, and 0 < 0 leaves this false.
    HumansWins = nextbotsTotal < humansTotal;
}

void ScoreboardWindow::Draw(const std::vector<Entry>& entries, engine::GameObject* list) {
    // A list whose "Content" was not found in Awake draws no rows; its total is still shown.
    if (!list) return;
    for (const Entry& entry : entries) {
        LeaderboardItem* item = LeaderboardItem::Create("UI/LeaderboardItem", *list);
        if (!item) return;
        item->Set(entry.name, entry.color);
        item->RedrawScore(entry.score);
        if (entry.isUser) item->ShowPlayerOutline();
    }
}

void ScoreboardWindow::Clear() {
    for (auto* root : {_humansItemsRoot.Get(), _nextbotsItemsRoot.Get()})
        if (root) Tovrin::Tools::SceneObjectsTools::DestroyChilds(root->GetTransform());
}

void ScoreboardWindow::Hide() {
    Clear();
    WindowCore::Hide();
}

void ScoreboardWindow::ResetScore() {
    if (!_built) {
        // Run only for its side effect of filling both lists; Hide then takes the rows away and
        // leaves the lists.
        Show();
        Hide();
    }
    for (const auto* side : {&_humansItems, &_nextbotsItems})
        for (const Entry& entry : *side)
            if (entry.player && entry.player->PlayerInfo()) {
                // Zeroed before UpdateScore, which reads the score back from the player's info to
                // redraw the row.
                entry.player->PlayerInfo()->Score = 0;
                if (LeaderboardWindow* board = LeaderboardWindow::Find())
                    board->UpdateScore(*entry.player);
            }
}
