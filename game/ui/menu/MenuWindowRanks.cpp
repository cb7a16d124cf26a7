// The rank ladder of the menu's selected side: the column of rank items in the player panel,
// the current rank with the score towards the next entry, and the rewards paid on each
// showing of the menu.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Saves.h"
#include "game/services/Analytics.h"
#include "game/tools/Actions.h"
#include "game/tools/Assets.h"
#include "game/tools/Sounds.h"
#include "game/ui/menu/ConfettiEffect.h"
#include "game/ui/menu/MenuWindow.h"
#include "game/ui/menu/RankTableItemCore.h"

using Side = Configuration::PlayerType;

namespace {

// The static empty table outlives the call, so callers can keep the reference and loop over it
// even without a configuration.
const std::vector<Configuration::RankPreset>& Ranks(Side side) {
    static const std::vector<Configuration::RankPreset> kNone;
    const Configuration* config = Configuration::Data();
    return config ? config->GetRanksInfo(side) : kNone;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

// Like the two accessors below, it returns the saved field itself, so an assignment changes the
// save. A side other than Human falls to the nextbot values.
int& MenuWindow::Score() const {
    return SelectedPlayer == Side::Human ? Saves::PlayerHumanKills() : Saves::PlayerNextbotKills();
}

int& MenuWindow::LastReward() const {
    return SelectedPlayer == Side::Human ? Saves::PlayerHumanLastReward()
                                         : Saves::PlayerNextbotLastReward();
}

int& MenuWindow::SavedRank() const {
    return SelectedPlayer == Side::Human ? Saves::PlayerHumanRank() : Saves::PlayerNextbotRank();
}

// Relies on targets in ascending order: it stops at the first one above the score and steps back
// by one. With targets 0, 10 and 25, a score of 12 gives 1 and a score of 25 gives 2. An empty
// table or a score below the first target also gives 0, so callers still check bounds.
int MenuWindow::GetProgressId() const {
    const auto& table = Ranks(SelectedPlayer);
    const int score = Score();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].TargetScore > score) return std::max(static_cast<int>(i) - 1, 0);
    return std::max(static_cast<int>(table.size()) - 1, 0);
}

void MenuWindow::DrawRankItems() {
    if (!_rankTableItemsRoot) return;
    for (const auto& item : _rankTableItems)
        if (item) {
            // Out of the column now; gone at the end of the frame.
            item->GetGameObject().SetActive(false);
            engine::Destroy(&item->GetGameObject());
        }
    _rankTableItems.clear();
    for (const Configuration::RankPreset& entry : Ranks(SelectedPlayer)) {
        // The kind of reward picks the template of the row.
        const std::string path =
            "Prefabs/Interface/RankMilestone_" + std::string(NameOf(entry.RewardType));
        engine::GameObject* object =
            engine::Resources::Instantiate(path, _rankTableItemsRoot.Get());
        auto* item = object ? object->GetComponent<RankTableItemCore>() : nullptr;
        if (!item) {
            engine::Log::Error("the rank column cannot show ", path);
            // An instance without the row component would otherwise remain in the column as a
            // stray object.
            if (object) engine::Destroy(object);
            continue;
        }
        item->Set(entry);
        // The list keeps the table's order while the column on screen runs the other way.
        _rankTableItems.emplace_back(item);
        // The highest entry on top, entry 0 at the bottom.
        object->SetSiblingIndex(0);
    }
    // The last row drawn is the top of the ladder, with no further entry to progress towards.
    if (!_rankTableItems.empty() && _rankTableItems.back())
        _rankTableItems.back()->HideProgressBar();
}

bool MenuWindow::CheckRankReward() {
    // The rows themselves pay the rewards, so they must exist before the loop.
    DrawRankItems();
    const int reached = GetProgressId();
    const int last = LastReward();
    bool paid = false;
    // Starts just above the last paid entry: with last 2 and reached 4, entries 3 and 4 are paid
    // and reported as ranks 4 and 5.
    for (int i = last + 1; i <= reached && i < static_cast<int>(_rankTableItems.size()); ++i) {
        if (!_rankTableItems[i]) continue;
        _rankTableItems[i]->DoReward();
        Analytics::OnRankProgress().Raise(SelectedPlayer, i + 1);
        paid = true;
    }
    // The prompt follows only a payout that started from 0, and it runs on the interface rather
    // than on the menu.
    if (paid && last == 0)
        if (Interface* ui = Interface::Instance()) ui->StartTask(OfferReviewPrompt(), "RateUs");
    // Stored whether or not anything was paid, so the next showing begins above this entry.
    LastReward() = reached;
    return paid;
}

// Offered once per installation, a moment after the player panel shows the first payout. The
// menu and the review window live as long as the process, so the waits read them through the
// menu rather than keep references of their own in the task (which outlives the menu at quit).
engine::Task MenuWindow::OfferReviewPrompt() {
    co_await engine::WaitSeconds(1.f);
    co_await engine::WaitUntil([this] { return PlayerPanelShown(); });
    co_await engine::WaitSeconds(1.f);
    // Read after the waits, because the flag may have been set in the meantime.
    if (Saves::RateUsShown()) co_return;
    // Without the window the flag stays unset, so the prompt is not used up. Otherwise it is set
    // before the window opens, and quitting with the window open does not bring the prompt back.
    if (!SlotWindow(&Interface::WindowsPreset::RateUs)) co_return;
    Saves::RateUsShown() = true;
    SlotWindow(&Interface::WindowsPreset::RateUs)->Show();
    co_await engine::WaitWhile([] {
        const WindowCore* review = SlotWindow(&Interface::WindowsPreset::RateUs);
        return review && review->Opened();
    });
}

engine::Task MenuWindow::LoadRankTableItems() {
    DrawRankItems();
    const auto& table = Ranks(SelectedPlayer);
    const int score = Score();
    int reached = GetProgressId();
    const int count = static_cast<int>(table.size());
    int need = 0;
    int have = 0;
    float progress = 0.f;
    // With targets 0, 10 and 25 and a score of 12, need is 15, have is 2 and the bar stands at
    // about 0.13. On the top entry all three stay zero and the label reads "0/0".
    if (reached < count - 1) {
        need = table[reached + 1].TargetScore - table[reached].TargetScore;
        have = score - table[reached].TargetScore;
        // Two entries with equal targets would otherwise divide by zero.
        progress = need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 0.f;
    }
    for (int i = 0; i <= reached && i < static_cast<int>(_rankTableItems.size()); ++i)
        if (_rankTableItems[i]) _rankTableItems[i]->SetProgress(i == reached ? progress : 1.f);
    // Gives the old rows time to go and the new ones time to be placed before the scroll position
    // is taken from them.
    co_await engine::NextFrame();

    if (_rankTableScroll && reached < static_cast<int>(_rankTableItems.size()) &&
        _rankTableItems[reached]) {
        _rankTableScroll->ScrollToTop();
        if (auto* rect =
                _rankTableItems[reached]->GetGameObject().GetComponent<engine::RectTransform>())
            _rankTableScroll->ScrollToItem(*rect);
    }
    // Entries with a blank name belong to the last named rank below them: if only entries 0 and 2
    // are named and entry 1 is reached, the rank is 0.
    int named = 0;
    for (int i = 0; i <= reached && i < count; ++i)
        if (!IsBlank(table[i].RankName)) named = i;
    const std::string icon = named < count ? table[named].RankIcon : std::string();
    // The comparison must come before the save is overwritten, or no rank would ever count as new.
    DrawRank(have, need, icon, SavedRank() < named);
    SavedRank() = named;
    ShowPlayerPanelContent();
}

void MenuWindow::DrawRank(int playerScore, int targetScore, const std::string& rankIcon,
                          bool isNew) {
    // Also switches off a celebration left from an earlier drawing when the rank is not new.
    for (const auto& effect : _newRankEffects)
        if (effect) effect->SetActive(isNew);
    if (isNew) ShowConfettiEffect();
    if (_rankIconHolder)
        if (auto picture = Assets::Picture(rankIcon)) _rankIconHolder->SetSprite({picture});
    _scoreLabel->SetText(std::to_string(playerScore) + "/" + std::to_string(targetScore));
    // The quest and the sound belong to a new rank alone; reopening the panel at the same rank
    // only redraws.
    if (!isNew) return;
    const bool human = SelectedPlayer == Side::Human;
    if (Actions::Quests::OnTaskComplete)
        Actions::Quests::OnTaskComplete(
            human ? QuestType::GetPlayerRank : QuestType::GetNextbotRank, SavedRank());
    if (Sounds* sounds = Sounds::Instance())
        sounds->PlaySound(
            human ? Sounds::SoundType::NewRankHuman : Sounds::SoundType::NewRankNextbot, 0.8f);
}
