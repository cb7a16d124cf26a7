#pragma once
// The daily quests: three at a time from the configuration's list, a new three once the local
// day they were handed out on has ended, and the configuration's three endless quests every
// day once the list is used up. Actions of play arrive through Actions::Quests::OnTaskComplete
// and count towards the first matching quest of the set; a quest at its target is collected
// here for its gold. The progress lives in preference keys per slot (0, 1, 2 of the set), so
// a slot keeps counting across launches of the same day.
//
// The day ends at the local midnight after the set was handed out. Only a clock that has
// passed that end hands out a new set, once, however many days were skipped; a clock set
// back hands out nothing, and the collected flags of the set stay until it changes. Set back
// by more than a day, the set also ends at that clock's next midnight, unless the clock is
// put forward to the set's own day first.
// Built from the layout "UI/QuestsWindow", one "UI/QuestItem" row per slot.
#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/data/QuestType.h"
#include "game/ui/WindowCore.h"

class QuestItem;

class QuestsWindow : public WindowCore {
public:
    using QuestType = ::QuestType;
    using QuestInfoPreset = Configuration::QuestInfoPreset;
    static constexpr int kSlots = 3;

    // The quests window the interface holds; null before it is built.
    static QuestsWindow* Find();

    // Decides the set: once per launch, before any action is counted.
    void PrepareQuestForDay();
    // Hands out the next set when the day of the current one has ended; true if it did.
    bool RollOverIfDayEnded();
    // Checks the day once a second for as long as its owner runs it.
    engine::Task WatchDay();

    void Show() override;
    void Hide() override;
    // The rows afresh from the set and the slots' progress.
    void LoadItems();
    // One action of play: the first quest of the set it matches gains one.
    void OnTaskComplete(QuestType questType, std::any data);

    static bool GetTaskRewardRecived(int questNumber);
    static void SetTaskRewardReceived(int questNumber, bool received);
    static bool GetTaskComplete(int questNumber);
    static void SetTaskComplete(int questNumber, bool complete);
    static int GetTaskValue(int questNumber);

    const std::vector<QuestInfoPreset>& Quests() const { return _quests; }
    // Seconds to the end of the set's day; negative once it has passed.
    static std::int64_t SecondsLeft();
    // When the set ends: the midnight after its day, or with the clock set back by more than
    // a day, that clock's coming midnight.
    static std::int64_t EndTime();
    static int StartIndex();
    // Some quest is short of its target; some quest at its target is not collected.
    bool HaveQuests() const { return haveQuests_; }
    bool HaveReward() const { return haveReward_; }
    const std::vector<QuestItem*>& Items() const { return _items; }

protected:
    void Awake() override;

private:
    friend class QuestItem;
    static void SetTaskValue(int questNumber, int value);
    static void IncreaseTaskValue(int questNumber, int value);
    static void ResetTaskValue(int questNumber);
    // A new quest day: the slots' progress and collection cleared, the end at next midnight.
    static void ResetEndDate();
    // The midnight after the day the set was handed out on.
    static std::int64_t DayEnd();
    static void OnQuestsGet();
    void FillSet();
    void UpdateAlerts();
    void DrawTimer();
    engine::Task Countdown();
    // Pays slot `questNumber` and marks it collected, once.
    void Collect(int questNumber);
    void ClearItems();

    engine::Ref<engine::Text> _timerLabel;
    engine::Ref<engine::GameObject> _itemsRoot;
    std::vector<QuestItem*> _items;
    std::vector<QuestInfoPreset> _quests;
    bool _canHide = true;
    bool haveQuests_ = false;
    bool haveReward_ = false;
};
