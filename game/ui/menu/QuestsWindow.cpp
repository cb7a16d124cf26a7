/*
 * Runs the daily set of quests, whose counters, reward marks, start index and end time live in
 * preferences, while the presets in use are kept in _quests. PrepareQuestForDay loads the set, and
 * RollOverIfDayEnded replaces it once the end time has passed, called from Show and from two loops
 * that wake every second. Game events enter through OnTaskComplete, which advances a stored
 * counter, and Collect pays the gold. Rows are never updated in place: LoadItems rebuilds them
 * from the stored values, and UpdateAlerts derives the menu badges from the same data.
 */
#include "game/ui/menu/QuestsWindow.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Saves.h"
#include "game/services/Analytics.h"
#include "game/tools/GameClock.h"
#include "game/tools/UITools.h"
#include "game/ui/Interface.h"
#include "game/ui/WindowFade.h"
#include "game/ui/menu/MoneyHolder.h"
#include "game/ui/menu/QuestItem.h"

using engine::Prefs;
using Tovrin::Tools::UITools;

namespace {

constexpr const char* kEndKey = "QuestsTimeToComplete";
constexpr const char* kDayKey = "QuestsCurrentDay";
constexpr const char* kStartKey = "QuestsStartIndex";
// The midnight after the clock was seen set back by more than a day: the set also ends there
// while the clock stays back, and the key goes once the clock is near the set's own day again.
constexpr const char* kBackEndKey = "QuestsSetBackEnd";
// A day is never longer than this, daylight saving included: an end further away means the
// clock was set back by more than a day.
constexpr std::int64_t kLongestDay = 26 * 3600;

// These keys hold the player's progress between sessions, so changing their spelling would lose
// it. Slot 2 uses "QuestTask_2", "QuestTask_2__Complete" with two underscores and
// "QuestTask_2_RewardReceived" with one.
std::string TaskKey(int slot) {
    return "QuestTask_" + std::to_string(slot);
}
std::string CompleteKey(int slot) {
    return TaskKey(slot) + "__Complete";
}
std::string ReceivedKey(int slot) {
    return TaskKey(slot) + "_RewardReceived";
}

// The data asset each kind of quest is parameterised by.
const char* AssetOf(QuestType type) {
    // These strings are compared with the asset name in the quest's data, so they must follow the
    // data's spelling even where the enumerator is spelled differently.
    switch (type) {
        case QuestType::WinRound:
            return "QuestInfo_WinRound";
        case QuestType::StartMatch:
            return "QuestInfo_StartMatch";
        case QuestType::GetPlayerRank:
            return "QuestInfo_GetPlayerRank";
        case QuestType::Kill:
            return "QuestInfo_Kill";
        case QuestType::GetNextbotRank:
            return "QuestInfo_GetNextbotRank";
        case QuestType::SpinFortuneWheel:
            return "QuestInfo_SpinFortuneWheel";
        case QuestType::PickUpWeapon:
            return "QuestInfo_PickUpWeapon";
        case QuestType::BuyWeapon:
            return "QuestInfo_BuyWeapon";
        case QuestType::OpenMap:
            return "QuestInfo_OpenMap";
        case QuestType::SubcribeSocial:
            return "QuestInfo_SubscribeSocial";
        case QuestType::WatchAds:
            return "QuestInfo_WatchAds";
        case QuestType::None:
            break;
    }
    return "";
}

// The integer an action carries: a number or any of the game's enumerations as one.
template <class... E>
std::optional<int> AnyOf(const std::any& data) {
    // std::any reveals only its exact type, so the fold tests each listed type in turn. An empty
    // any or an unlisted type leaves the result without a value.
    std::optional<int> value;
    ((data.type() == typeid(E) ? (value = static_cast<int>(std::any_cast<E>(data)), 0) : 0), ...);
    return value;
}

// An enumeration newly used as a payload has to be listed here; otherwise Matches rejects its
// events for every kind except the fortune wheel.
std::optional<int> PayloadInt(const std::any& data) {
    return AnyOf<int, long, LootType, Configuration::PlayerType, Configuration::MapType,
                 QuestInfo_SubscribeSocial::Social, QuestInfo_WatchAds::AdType>(data);
}

bool Matches(const Configuration::QuestInfoPreset& quest, QuestType type,
             const std::optional<int>& value) {
    const QuestData& d = quest.Data;
    // The kind and the asset must both agree, so a quest whose data names another asset never
    // advances.
    if (quest.Type != type || d.Asset.empty() || d.Asset != AssetOf(type)) return false;
    // A spin needs no payload, so it is accepted before the test that rejects events without a
    // value.
    if (type == QuestType::SpinFortuneWheel) return true;
    if (!value) return false;
    switch (type) {
        case QuestType::WinRound:
        case QuestType::StartMatch:
            // Zero in the quest's data accepts either side; other values need an exact match.
            return d.PlayerType == *value || d.PlayerType == 0;
        case QuestType::GetPlayerRank:
        case QuestType::GetNextbotRank:
            // The quest's rank is the highest number that still counts: with RankId 3, an event
            // carrying 1 or 3 matches and 4 does not.
            return d.RankId >= *value;
        case QuestType::Kill:
            return d.TargetType == *value;
        case QuestType::PickUpWeapon:
            return d.WeaponId == *value;
        case QuestType::BuyWeapon:
            // A WeaponId of -1 accepts the purchase of any weapon.
            return d.WeaponId == *value || d.WeaponId == -1;
        case QuestType::OpenMap:
            return d.MapId == *value;
        case QuestType::SubcribeSocial:
            return d.SocialType == *value;
        case QuestType::WatchAds:
            return d.AdType == *value;
        default:
            return false;
    }
}

void StoreTime(const char* key, std::int64_t time) {
    Prefs::SetString(key, std::to_string(time));
}

void StoreEndTime(std::int64_t end) {
    StoreTime(kEndKey, end);
}

// A time stored as decimal Unix seconds; none when the key holds something else.
std::optional<std::int64_t> ReadTime(const char* key) {
    const std::string text = Prefs::GetString(key);
    std::int64_t time = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), time);
    // The whole text must be a number: "123abc" stops early and is refused, as are an empty string
    // and a value too large for 64 bits.
    if (error != std::errc() || rest != text.data() + text.size()) return std::nullopt;
    return time;
}

}  // namespace

QuestsWindow* QuestsWindow::Find() {
    const Interface* ui = Interface::Instance();
    return ui ? dynamic_cast<QuestsWindow*>(ui->Windows().Quests.Get()) : nullptr;
}

void QuestsWindow::Awake() {
    _timerLabel = Part<engine::Text>("TimerLabel");
    if (engine::GameObject* root = PartObject("ItemsRoot")) _itemsRoot = root;
    if (auto* close = Part<engine::Button>("QuestsCloseButton"))
        close->OnClick().AddListener([this] { Hide(); });
}

bool QuestsWindow::GetTaskRewardRecived(int questNumber) {
    return Prefs::GetInt(ReceivedKey(questNumber)) == 1;
}
void QuestsWindow::SetTaskRewardReceived(int questNumber, bool received) {
    Prefs::SetInt(ReceivedKey(questNumber), received ? 1 : 0);
}
bool QuestsWindow::GetTaskComplete(int questNumber) {
    return Prefs::GetInt(CompleteKey(questNumber)) == 1;
}
void QuestsWindow::SetTaskComplete(int questNumber, bool complete) {
    Prefs::SetInt(CompleteKey(questNumber), complete ? 1 : 0);
}
int QuestsWindow::GetTaskValue(int questNumber) {
    return Prefs::GetInt(TaskKey(questNumber));
}
void QuestsWindow::SetTaskValue(int questNumber, int value) {
    Prefs::SetInt(TaskKey(questNumber), value);
}
void QuestsWindow::IncreaseTaskValue(int questNumber, int value) {
    // Expects a value of zero or more. The limit is tested by subtraction so the overflowing sum
    // is never computed: at 2147483647, adding 1 leaves the counter unchanged.
    const int stored = GetTaskValue(questNumber);
    // A counter that has reached the int range stays there rather than wrap to negative.
    SetTaskValue(questNumber, stored > INT32_MAX - value ? INT32_MAX : stored + value);
}
void QuestsWindow::ResetTaskValue(int questNumber) {
    SetTaskValue(questNumber, 0);
}

int QuestsWindow::StartIndex() {
    return std::max(0, Prefs::GetInt(kStartKey, 0));
}

// The set's own end applies unless a set-back end is stored and the clock is still over 26 hours
// before it. With an end of 200000 the border is 200000 - 93600 = 106400: from there on the stored
// set-back end is ignored. An unreadable set-back end also falls back to the set's own.
std::int64_t QuestsWindow::EndTime() {
    const std::int64_t end = DayEnd();
    if (!Prefs::HasKey(kBackEndKey) || GameClock::Now() >= end - kLongestDay) return end;
    return ReadTime(kBackEndKey).value_or(end);
}

std::int64_t QuestsWindow::DayEnd() {
    // Before any set has been stored the coming midnight is returned without being saved;
    // ResetEndDate does the saving.
    if (!Prefs::HasKey(kEndKey)) return GameClock::NextLocalMidnight(GameClock::Now());
    if (const auto end = ReadTime(kEndKey)) return *end;
    // A damaged end loses no progress: the set runs to the coming midnight.
    engine::Log::Error("preferences: ", kEndKey, " holds \"", Prefs::GetString(kEndKey),
                       "\", not a time; the quests of today end at the next midnight");
    const std::int64_t end = GameClock::NextLocalMidnight(GameClock::Now());
    // Saved at once, so the repaired end stays fixed and the error is not logged again on the next
    // call.
    StoreEndTime(end);
    return end;
}

// Goes negative once the end has passed; DrawTimer clamps it for display.
std::int64_t QuestsWindow::SecondsLeft() {
    return EndTime() - GameClock::Now();
}

// Starts a fresh day for whatever set the start index points to; moving that index is left to the
// caller.
void QuestsWindow::ResetEndDate() {
    for (int slot = 0; slot < kSlots; ++slot) {
        ResetTaskValue(slot);
        SetTaskRewardReceived(slot, false);
    }
    const std::int64_t now = GameClock::Now();
    StoreEndTime(GameClock::NextLocalMidnight(now));
    // A set-back end belongs to the old set and would otherwise be applied to the new one.
    Prefs::DeleteKey(kBackEndKey);
    Prefs::SetInt(kDayKey, GameClock::LocalDayOfMonth(now));
}

// Reports one event per slot and picks quests by the same rule as FillSet; the two must stay
// alike, or the reported ids would differ from the quests on screen.
void QuestsWindow::OnQuestsGet() {
    const Configuration* config = Configuration::Data();
    if (!config) return;
    const int start = StartIndex();
    // Once the slots from the start index would run past the configured quests, indices restart at
    // the slot number and GetQuestInfo is told so through its second argument.
    const bool endless = config->QuestsCount() < start + kSlots;
    for (int i = 0; i < kSlots; ++i)
        Analytics::OnQuestGet().Raise({config->GetQuestInfo(endless ? i : start + i, endless).Id});
}

void QuestsWindow::PrepareQuestForDay() {
    _quests.clear();
    // On a first run this stores an end time, so the rollover check below has a fixed moment to
    // compare with.
    if (!Prefs::HasKey(kEndKey)) ResetEndDate();
    engine::Log::Info("Time to complete quests: ", EndTime());
    const int today = GameClock::LocalDayOfMonth(GameClock::Now());
    // The day of the month is only logged; the rollover itself goes by the end time.
    if (!Prefs::HasKey(kDayKey)) Prefs::SetInt(kDayKey, today);
    engine::Log::Info("_lastDay: ", Prefs::GetInt(kDayKey, -1),
                      " | DateTimeOffset.Now.Day: ", today);
    // The first set never passes through a rollover, so it is reported here, and the flag is
    // cleared so that this happens once.
    if (Saves::FirstLaunch()) {
        Saves::FirstLaunch() = false;
        OnQuestsGet();
    }
    if (!RollOverIfDayEnded()) FillSet();
}

// Returns true only when a new set was started. It is cheap to call repeatedly: before the end it
// just maintains the set-back key and fills an empty set.
bool QuestsWindow::RollOverIfDayEnded() {
    const std::int64_t now = GameClock::Now();
    // Set back by more than a day (a clock put right after running ahead, or a player's
    // trick): the set also ends at that clock's coming midnight, so nobody waits for a day
    // that far off; a clock put forward to the set's own day again finds it kept.
    if (now < DayEnd() - kLongestDay) {
        // Stored only once per set-back. Recomputing it on each call would push the end to the
        // following midnight as soon as one arrived, and the set would never end.
        if (!Prefs::HasKey(kBackEndKey)) {
            engine::Log::Warning(
                "the clock went back by more than a day; today's quests also end at the "
                "next midnight of that clock");
            StoreTime(kBackEndKey, GameClock::NextLocalMidnight(now));
        }
    } else {
        Prefs::DeleteKey(kBackEndKey);
    }
    if (now < EndTime()) {
        if (_quests.empty()) FillSet();
        return false;
    }
    // The index moves first because OnQuestsGet and FillSet both read it. Counters are reset
    // before FillSet, whose alerts would otherwise judge the new quests by the old progress.
    Prefs::SetInt(kStartKey, StartIndex() + kSlots);
    OnQuestsGet();
    ResetEndDate();
    engine::Log::Info("new quests of the day from index ", StartIndex(), " until ",
                      GameClock::FormatLocal(EndTime()));
    FillSet();
    // An open window still shows rows of the old set, so they are rebuilt; a closed one builds
    // them in Show.
    if (Opened()) {
        LoadItems();
        DrawTimer();
    }
    return true;
}

// Endless loop in real time, which lets the day change while the window is closed; Countdown makes
// the same check for the open window.
engine::Task QuestsWindow::WatchDay() {
    while (true) {
        co_await engine::WaitRealSeconds(1.f);
        RollOverIfDayEnded();
    }
}

void QuestsWindow::FillSet() {
    _quests.clear();
    if (const Configuration* config = Configuration::Data()) {
        const int start = StartIndex();
        const bool endless = config->QuestsCount() < start + kSlots;
        for (int i = 0; i < kSlots; ++i)
            _quests.push_back(config->GetQuestInfo(endless ? i : start + i, endless));
    }
    // Done even without a configuration, so an empty set switches the badges off.
    UpdateAlerts();
}

void QuestsWindow::OnTaskComplete(QuestType questType, std::any data) {
    // Events that no quest of today asks for end here, sparing a rebuild of the rows.
    if (std::none_of(_quests.begin(), _quests.end(),
                     [questType](const QuestInfoPreset& q) { return q.Type == questType; }))
        return;
    const std::optional<int> value = PayloadInt(data);
    for (int slot = 0; slot < static_cast<int>(_quests.size()); ++slot) {
        const QuestInfoPreset& quest = _quests[slot];
        if (!Matches(quest, questType, value)) continue;
        IncreaseTaskValue(slot, 1);
        // The completion event is raised only when the flag goes from unset to set, so further
        // progress past the target stays silent.
        if (GetTaskValue(slot) >= quest.TargetValue && !GetTaskComplete(slot)) {
            SetTaskComplete(slot, true);
            Analytics::OnQuestCompleted().Raise({quest.Id});
        }
        // One event feeds one slot, the lowest that matches; a later quest that would also match
        // is not advanced.
        break;
    }
    // LoadItems ends with UpdateAlerts, so the badges are refreshed on both paths.
    if (Opened())
        LoadItems();
    else
        UpdateAlerts();
}

void QuestsWindow::UpdateAlerts() {
    // haveQuests_ means some quest is short of its target, haveReward_ that a reached one is still
    // unpaid. The reward badge takes precedence: with one of each, only "QuestsRewardAlert" is on.
    haveQuests_ = haveReward_ = false;
    for (int slot = 0; slot < static_cast<int>(_quests.size()); ++slot) {
        const bool reached = GetTaskValue(slot) >= _quests[slot].TargetValue;
        haveQuests_ = haveQuests_ || !reached;
        haveReward_ = haveReward_ || (reached && !GetTaskRewardRecived(slot));
    }
    // The badges sit on the menu's quests button, where a layout puts them.
    const Interface* ui = Interface::Instance();
    if (!ui) return;
    for (const auto& [name, on] : {std::pair{"QuestsAlert", haveQuests_ && !haveReward_},
                                   std::pair{"QuestsRewardAlert", haveReward_}})
        for (auto* badge : ui->GetComponentsInChildren<engine::RectTransform>(true))
            if (badge->GetGameObject().Name() == name) badge->GetGameObject().SetActive(on);
}

void QuestsWindow::Show() {
    GetGameObject().SetAsLastSibling();
    // Rolled over before the rows are built, so the window never opens on a set that has already
    // ended.
    RollOverIfDayEnded();
    WindowCore::Show();
    FadeIn(GetGameObject());
    LoadItems();
    DrawTimer();
    // Hide leaves the countdown alone, so the previous one is stopped here; otherwise each opening
    // would add another loop.
    StopTask("Countdown");
    StartTask(Countdown(), "Countdown");
    Analytics::OnQuestsWindowOpened().Raise();
}

void QuestsWindow::Hide() {
    if (!_canHide) return;
    ClearItems();
    WindowCore::Hide();
}

void QuestsWindow::DrawTimer() {
    // Past the end the clock reads zero until the next set arrives (within the second).
    const std::int64_t left = std::max<std::int64_t>(0, SecondsLeft());
    _timerLabel->SetText(UITools::ToTimeFormat(static_cast<long>(left), false));
}

engine::Task QuestsWindow::Countdown() {
    while (true) {
        DrawTimer();
        co_await engine::WaitRealSeconds(1.f);
        RollOverIfDayEnded();
    }
}

void QuestsWindow::ClearItems() {
    for (QuestItem* item : _items) {
        // Gone from the screen and the texts at once; destroyed at the end of the frame.
        item->GetGameObject().SetActive(false);
        engine::Destroy(&item->GetGameObject());
    }
    // The pointers must go together with the rows, which are destroyed at the end of the frame.
    _items.clear();
}

void QuestsWindow::LoadItems() {
    ClearItems();
    if (_itemsRoot) {
        for (int slot = 0; slot < static_cast<int>(_quests.size()); ++slot) {
            // A layout comes as a canvas of its own: its row moves into the list.
            engine::GameObject* layout =
                engine::Resources::Instantiate("UI/QuestItem", _itemsRoot.Get());
            if (!layout || layout->ChildCount() == 0) break;
            engine::GameObject* row = layout->Child(0);
            // The row leaves the layout before the layout is destroyed, or it would be destroyed
            // along with it.
            row->SetParent(_itemsRoot.Get(), false);
            engine::Destroy(layout);
            row->SetName("QuestItem" + std::to_string(slot));
            auto* item = row->AddComponent<QuestItem>();
            // Bound before Set, and with the same slot that indexes _quests and the stored
            // counters, since Collect receives it back.
            item->Bind(*this, slot);
            item->Set(_quests[slot], GetTaskValue(slot), GetTaskRewardRecived(slot));
            _items.push_back(item);
        }
    }
    UpdateAlerts();
}

// Pays a slot's reward. A slot outside the set, one already paid or one short of its target is
// ignored.
void QuestsWindow::Collect(int questNumber) {
    if (questNumber < 0 || questNumber >= static_cast<int>(_quests.size())) return;
    const QuestInfoPreset& quest = _quests[questNumber];
    // Once per slot and day, and only at the target: the button's state is not the guard.
    if (GetTaskRewardRecived(questNumber) || GetTaskValue(questNumber) < quest.TargetValue) return;
    Saves::Coins() += quest.GoldReward;
    if (MoneyHolder* money = MoneyHolder::Instance()) money->Redraw();
    // Marked before LoadItems, so the rebuilt row shows the collected panel and the reward badge
    // no longer counts this slot.
    SetTaskRewardReceived(questNumber, true);
    const std::string id = quest.Id;
    // The row whose button was pressed is replaced here too; destruction waits for the end of the
    // frame, so its click handler can still return.
    LoadItems();
    Analytics::OnQuestRewardCollected().Raise({id});
}
