/*
 * Lets a tester move the game's clock and see what that does to the quests and the fortune wheel.
 * `clock.set` runs SetClock, which changes GameClock for the whole game; Quests then reads the
 * clock, the configuration and QuestsWindow when dumped, and Wheel reads RouletteWindow. Both
 * sections are null where the window they describe is not found.
 */
#include "app/commands/QuestCommands.h"

#include "game/data/Configuration.h"
#include "game/tools/GameClock.h"
#include "game/tools/UITools.h"
#include "game/ui/menu/QuestsWindow.h"
#include "game/ui/menu/RouletteWindow.h"

using engine::Console;
using nlohmann::json;

namespace {

// Takes the word "now" or an ISO time. The argument is parsed before anything is set, so text that
// is no time leaves the clock as it was. On success the reply is read back from the clock itself.
bool SetClock(const Console::Args& a, std::string& out) {
    if (a[0] == "now") {
        GameClock::SetSource(nullptr);
    } else {
        const auto time = GameClock::ParseIso(a[0]);
        if (!time)
            return out = "not a time: " + a[0] +
                         " (2026-12-25T23:59:30, optionally with Z or +hh:mm)",
                   false;
        GameClock::Set(*time);
    }
    out = "clock " + GameClock::FormatLocal(GameClock::Now());
    return true;
}

json Quest(const Configuration::QuestInfoPreset& quest) {
    return {{"id", quest.Id},
            {"title", quest.Title},
            {"type", NameOf(quest.Type)},
            {"target", quest.TargetValue},
            {"reward", quest.GoldReward}};
}

json Quests() {
    const QuestsWindow* window = QuestsWindow::Find();
    const Configuration* config = Configuration::Data();
    if (!window || !config) return json();
    json day = json::array();
    for (int slot = 0; slot < static_cast<int>(window->Quests().size()); ++slot) {
        json quest = Quest(window->Quests()[slot]);
        quest["slot"] = slot;
        quest["value"] = QuestsWindow::GetTaskValue(slot);
        // Reaching the target is enough: 5 of 5 is complete. Whether the reward was collected is a
        // separate flag.
        quest["complete"] = QuestsWindow::GetTaskValue(slot) >= window->Quests()[slot].TargetValue;
        quest["collected"] = QuestsWindow::GetTaskRewardRecived(slot);
        day.push_back(quest);
    }
    json endless = json::array();
    // The second argument, true, asks the configuration for the endless quests in place of the
    // numbered ones.
    for (int i = 0; i < QuestsWindow::kSlots; ++i)
        endless.push_back(Quest(config->GetQuestInfo(i, true)));
    // Read once so that both fields below show the same moment. `remaining` may go below zero,
    // while its text is held at zero.
    const std::int64_t left = QuestsWindow::SecondsLeft();
    // `isEndless` is true when the numbered quests cannot fill a whole day from the start index.
    // With 30 quests and 3 slots, index 27 still fits (30 < 30 is false), and index 28 does not
    // (30 < 31).
    return {
        {"day", day},
        {"endless", endless},
        {"isEndless", config->QuestsCount() < QuestsWindow::StartIndex() + QuestsWindow::kSlots},
        {"startIndex", QuestsWindow::StartIndex()},
        {"remaining", left},
        {"remainingText", Tovrin::Tools::UITools::ToTimeFormat(
                              static_cast<long>(std::max<std::int64_t>(0, left)), false)},
        {"clock", GameClock::FormatLocal(GameClock::Now())},
        {"haveQuests", window->HaveQuests()},
        {"haveReward", window->HaveReward()}};
}

json Wheel() {
    const RouletteWindow* wheel = RouletteWindow::Find();
    if (!wheel) return json();
    return {{"price", RouletteWindow::kPrice},
            {"spinning", wheel->Spinning()},
            {"selected", wheel->Selected()},
            {"lastSector", wheel->LastSector()},
            {"lastPrize", wheel->LastPrize()}};
}

}  // namespace

void RegisterQuestCommands(Console& console) {
    console.Register({"clock.set", "<iso time>|now",
                      "move the game's clock (local time unless it ends in Z or +hh:mm); now: the "
                      "system clock again",
                      1, 1, SetClock});
    console.AddDumpSection("quests", Quests);
    console.AddDumpSection("wheel", Wheel);
}
