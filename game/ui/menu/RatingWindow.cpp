/*
 * Lists the user among rivals by score and, when a score change lifts the user, animates the
 * climb. Show clears the window and calls LoadItems, which sorts, runs the score callback, sorts
 * again and draws the first three places plus a stretch of the list. Spacers mark the place the
 * row leaves and the one it takes; MoveToNewPos lifts the row onto the panel and trades the height
 * of one spacer for the other. Rows are tied to users by the address of the saved record, so the
 * saved list must not grow or shrink meanwhile.
 */
#include "game/ui/menu/RatingWindow.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Configuration.h"
#include "game/services/Analytics.h"
#include "game/tools/UITools.h"
#include "game/ui/Interface.h"
#include "game/ui/LayoutLoader.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using Tovrin::Tools::UITools;

namespace {

constexpr float kClimbScale = 1.15f;

RectTransform* RectOf(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

// Stable, so equal scores keep the order they came in: a user who only draws level with the rival
// above stays below and does not climb.
std::vector<const Saves::UserDataPreset*> ByScore(std::vector<const Saves::UserDataPreset*> users) {
    std::stable_sort(users.begin(), users.end(),
                     [](const auto* a, const auto* b) { return a->GetScore() > b->GetScore(); });
    return users;
}

// The user's entry is known by its nickname; the result is -1 when no entry has it, and LoadItems
// then finds no row to move.
int IndexOfUser(const std::vector<const Saves::UserDataPreset*>& users) {
    for (std::size_t i = 0; i < users.size(); ++i)
        if (users[i]->Nickname == RatingItem::kPlayerNickname) return static_cast<int>(i);
    return -1;
}

// Moves `rect` under `parent` where it is drawn now: same place and size on the canvas.
void Float(RectTransform& rect, GameObject& parent) {
    const engine::UiRect before = rect.CanvasRect();
    rect.GetGameObject().SetParent(&parent, false);
    const RectTransform::Placement space = parent.GetComponent<RectTransform>()->Place();
    rect.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rect.SetPivot(Vec2(0.5f));
    // With both anchors at one point the size delta is the size itself, in the parent's units: 87
    // canvas units under a scale of 0.87 become 100. The position is then counted from the
    // parent's centre, where the anchors stand.
    rect.SetSizeDelta(before.Size() / space.scale);
    const Vec2 centre = (before.Center() - space.offset) / space.scale;
    rect.SetAnchoredPosition(centre - space.rect.Center());
}

// The floating row's centre to the canvas height `y`.
void SetCanvasY(RectTransform& rect, float y) {
    const RectTransform::Placement space =
        rect.GetGameObject().Parent()->GetComponent<RectTransform>()->Place();
    // Canvas height to the parent's own, then to a distance from its centre: y 500 with offset
    // 100, scale 2 and centre 50 gives 200, then 150.
    const float local = (y - space.offset.y) / space.scale.y;
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, local - space.rect.Center().y});
}

void SetHeight(GameObject* holder, float height) {
    if (RectTransform* rect = RectOf(holder)) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

}  // namespace

RatingWindow* RatingWindow::Find() {
    const Interface* ui = Interface::Instance();
    return ui ? dynamic_cast<RatingWindow*>(ui->Windows().Rating.Get()) : nullptr;
}

// Indices count from 0. A climb from 10 to 6 among 20 lists 5 to 11: one row above the new place,
// one below the old. At 3 the row above is already among the first three, so the list begins at 3
// itself. For a new place among the first three it begins at 2: a climb from 8 to 1 lists 2 to 9.
RatingWindow::Listing RatingWindow::ListedRows(int oldIndex, int newIndex, int count) {
    const int o = oldIndex;
    const int n = newIndex;
    Listing rows;
    rows.last = o + 1 < count ? o + 1 : o;
    rows.first = std::clamp(o <= n ? n - 3 : n - 1, 0, count);
    if (n == 3) {
        rows.first += 1;
    } else if (n <= 2) {
        rows.newPlaceAmongChampions = true;
        rows.first = 2;
    }
    // A climb to first place from below the fixed rows 2 to 5 lists the way down to the old
    // place as well, so the climb has the user's row to move.
    if (n == 0) rows.last = std::max(5, rows.last);
    rows.last = std::min(rows.last, count - 1);
    return rows;
}

void RatingWindow::Awake() {
    _panel = PartObject("Panel");
    // The panel's resting place and the list's full height are kept because the leaving slide and
    // the spacers change them; Show and ClearItems put them back.
    if (const RectTransform* rect = RectOf(_panel.Get())) _panelPosition = rect->AnchoredPosition();
    _background = Part<engine::Image>("Background");
    _hideButton = PartObject("HideButton");
    _championsRoot = PartObject("ChampionsRoot");
    _listScroll = Part<engine::ScrollView>("ListScroll");
    if (_listScroll) {
        _listRoot = _listScroll->GetGameObject().Find("Content");
        _listHeight = RectOf(&_listScroll->GetGameObject())->SizeDelta().y;
    }
    if (auto* button = Part<engine::Button>("HideButton"))
        button->OnClick().AddListener([this] { Hide(); });
}

void RatingWindow::Show() {
    // Without a callback both orders are the same, so nothing climbs.
    Show({}, false);
}

void RatingWindow::Show(AddScoreCallback addScore, bool onWin) {
    StopAllTasks();
    ClearItems();
    _onWin = onWin;
    if (_background) _background->SetEnabled(!onWin);
    if (_hideButton) _hideButton->SetActive(!onWin);
    if (_panel) {
        _panel->GetTransform().SetLocalScale(Vec3(onWin ? 0.87f : 1.f));
        if (RectTransform* rect = RectOf(_panel.Get())) rect->SetAnchoredPosition(_panelPosition);
    }
    GetGameObject().SetAsLastSibling();
    WindowCore::Show();
    LoadItems(addScore);
}

void RatingWindow::Hide() {
    StopAllTasks();
    ClearItems();
    WindowCore::Hide();
}

void RatingWindow::ClearItems() {
    // A climb's tweens hold the rows they move: they go first.
    GetScene().GetTweens().KillAll(&GetGameObject());
    _usersList.clear();
    _allRows.clear();
    for (GameObject* root : {_listRoot.Get(), _championsRoot.Get()})
        if (root)
            for (GameObject* child : root->Children()) {
                child->SetActive(false);
                engine::Destroy(child);
            }
    // A row in mid-climb is a child of the panel, outside both roots, so the loop above misses it.
    if (_playerItem) {
        _playerItem->GetGameObject().SetActive(false);
        engine::Destroy(&_playerItem->GetGameObject());
    }
    _playerItem = nullptr;
    if (_listScroll) SetHeight(&_listScroll->GetGameObject(), _listHeight);
}

RatingItem* RatingWindow::CreateRow(GameObject& parent, const UserDataPreset& user, int pos) {
    GameObject* object = LayoutLoader::InstantiateItem("UI/RatingItem", parent);
    if (!object) return nullptr;
    auto* row = object->AddComponent<RatingItem>();
    row->Bind();
    row->Set(user, pos);
    _allRows.emplace_back(row, &user);
    object->SetName("RatingRow_" + std::to_string(pos));
    return row;
}

GameObject* RatingWindow::CreateHolder(GameObject& parent, int siblingIndex) {
    GameObject* holder = GetScene().CreateObject("RatingItemHolder", &parent);
    auto* rect = holder->AddComponent<RectTransform>();
    rect->SetSizeDelta({0.f, 0.f});
    if (siblingIndex >= 0) holder->SetSiblingIndex(siblingIndex);
    return holder;
}

void RatingWindow::LoadItems(const AddScoreCallback& addScore) {
    auto& data = Saves::Data();
    // With no saved rivals yet, the configuration's are copied into the saves. Pointers are taken
    // only afterwards, since filling the vector would leave earlier ones dangling.
    if (data.Users.empty())
        if (const Configuration* config = Configuration::Data()) data.Users = config->Users();
    std::vector<const UserDataPreset*> all;
    for (const auto& user : data.Users) all.push_back(&user);
    all.push_back(&data.PlayerInfo);
    const std::vector<const UserDataPreset*> before = ByScore(all);
    const int count = static_cast<int>(before.size());
    const int o = IndexOfUser(before);
    // The first three are drawn in the old order, before the callback changes the scores; the
    // climb renumbers them later.
    for (int p = 1; p <= 3 && p <= count && _championsRoot; ++p)
        if (RatingItem* row = CreateRow(*_championsRoot, *before[p - 1], p))
            _usersList[before[p - 1]] = row;
    // The callback changes the records in place; `before` keeps its old order while `_order` sorts
    // the same pointers anew.
    if (addScore) addScore();
    _order = ByScore(before);
    const int n = IndexOfUser(_order);
    _oldIndex = o;
    _newIndex = n;
    engine::Log::Info(o, " : ", n);
    if (!_listRoot || !_championsRoot) return;

    const Listing rows = ListedRows(o, n, count);
    GameObject* newHolder = nullptr;
    GameObject* oldHolder = nullptr;
    if (rows.newPlaceAmongChampions) newHolder = CreateHolder(*_championsRoot, n);
    for (int e = rows.first; e <= rows.last; ++e) {
        // The new spacer goes in front of the row now holding that place, so the climbing row will
        // push it down.
        if (n >= 3 && e == n) newHolder = CreateHolder(*_listRoot);
        RatingItem* row = CreateRow(*_listRoot, *before[e], e + 1);
        if (!row) continue;
        if (e == o) {
            _playerItem = row;
            oldHolder = CreateHolder(*_listRoot);
            row->Set(data.PlayerInfo, e + 1);
        }
        _usersList[before[e]] = row;
    }
    // Climbing from among the first three: the user's champion row is the one that moves.
    if (!_playerItem && o >= 0 && o <= 2 && o < _championsRoot->ChildCount()) {
        for (GameObject* child : _championsRoot->Children())
            if (auto* row = child->GetComponent<RatingItem>(); row && row->IsUser()) {
                _playerItem = row;
                oldHolder = CreateHolder(*_championsRoot, child->SiblingIndex() + 1);
            }
    }
    Rebuild();
    if (_listScroll) UITools::ScrollToBottom(*_listScroll);
    // Only a climb is animated: an index that grew smaller. `n + 1` turns it into a place, so
    // index 0 is announced as 1.
    if (o > n && _playerItem && oldHolder && newHolder)
        StartTask(MoveToNewPos(_playerItem, oldHolder, newHolder, _order, n + 1), "MoveToNewPos");
    if (_onWin) StartTask(LeaveRoundEnd(), "LeaveRoundEnd");
}

// Over the round-end screen the list covers its reward and its buttons: once the place is
// seen (the climb over, or a moment to read it), the list slides away and closes.
engine::Task RatingWindow::LeaveRoundEnd() {
    co_await engine::WaitSeconds(kReadSeconds);
    co_await engine::WaitWhile([this] { return Climbing(); });
    co_await engine::WaitSeconds(kReadSeconds);
    if (RectTransform* rect = RectOf(_panel.Get())) {
        const Vec2 from = rect->AnchoredPosition();
        const float away = rect->GetCanvas() ? rect->GetCanvas()->Rect().Size().y : 1080.f;
        GetScene()
            .GetTweens()
            .Float(&GetGameObject(), 0.f, 1.f, kLeaveSeconds,
                   [rect, from, away](float t) {
                       rect->SetAnchoredPosition(from + Vec2(0.f, away * t));
                   })
            .SetEase(engine::Ease::InQuad);
    }
    // The slide gets its full time first, as Hide kills the window's tweens through ClearItems.
    co_await engine::WaitSeconds(kLeaveSeconds);
    Hide();
}

// Both lists laid out now; a spacer growing among the first three takes its height from the
// list below, so the window keeps its size.
void RatingWindow::Rebuild() {
    // An active child of the first three without a RatingItem is a spacer. With 30 grown there,
    // the list gets `_listHeight` less 30, counted from the full height so that repeated calls do
    // not add up.
    float grown = 0.f;
    if (_championsRoot)
        for (const GameObject* child : _championsRoot->Children())
            if (child->ActiveSelf() && !child->GetComponent<RatingItem>())
                grown += RectOf(child)->SizeDelta().y;
    if (_listScroll) SetHeight(&_listScroll->GetGameObject(), _listHeight - grown);
    for (GameObject* root : {_championsRoot.Get(), _listRoot.Get()})
        if (RectTransform* rect = RectOf(root)) UITools::ForceRebuild(*rect);
    if (RectTransform* rect = RectOf(_panel.Get())) UITools::ForceRebuild(*rect);
}

engine::Task RatingWindow::MoveToNewPos(engine::Ref<RatingItem> playerItem,
                                        engine::Ref<GameObject> oldPosHolder,
                                        engine::Ref<GameObject> newPosHolder,
                                        std::vector<const UserDataPreset*> users, int newPos) {
    Analytics::OnRatingProgress().Raise(newPos);
    co_await engine::WaitSeconds(1.f);
    // The waits let other code destroy the rows, so the refs are tested again after each of the
    // long pauses that come before the row is used.
    if (!playerItem || !oldPosHolder || !newPosHolder || !_panel) co_return;
    RectTransform& row = *RectOf(&playerItem->GetGameObject());
    const float rowHeight = row.SizeDelta().y;
    Float(row, *_panel);
    // The old spacer takes the row's height at once, so the rows below do not move up when it
    // leaves the list.
    SetHeight(oldPosHolder.Get(), rowHeight);
    Rebuild();
    auto& tweens = GetScene().GetTweens();
    tweens.Scale(row.GetTransform(), Vec3(kClimbScale), 0.7f);
    co_await engine::WaitSeconds(1.f);

    if (_listScroll) {
        engine::ScrollView* scroll = _listScroll.Get();
        const Vec2 from = scroll->NormalizedPosition();
        // LoadItems left the list at its bottom, by the old place; y goes to 1, the top, to bring
        // the new place into view.
        tweens.Float(&GetGameObject(), 0.f, 1.f, 1.f, [scroll, from](float t) {
            scroll->SetNormalizedPosition(glm::mix(from, Vec2(0.f, 1.f), t));
        });
    }
    co_await engine::WaitSeconds(1.3f);
    if (!playerItem || !oldPosHolder || !newPosHolder) co_return;

    const float startY = row.CanvasRect().Center().y;
    RectTransform* target = RectOf(newPosHolder.Get());
    GameObject* oldHolder = oldPosHolder.Get();
    GameObject* newHolder = newPosHolder.Get();
    tweens.Float(&GetGameObject(), 0.f, 1.f, 0.7f,
                 [this, &row, target, oldHolder, newHolder, rowHeight, startY](float t) {
                     // The two heights add up to one row: with 80, t 0.25 gives 60 and 20. Rebuild
                     // runs before the target is read, as its place comes from that layout.
                     SetHeight(oldHolder, rowHeight * (1.f - t));
                     SetHeight(newHolder, rowHeight * t);
                     Rebuild();
                     // The spacer's top holds still: the row lands where it will be full.
                     const float full = rowHeight * target->Place().scale.y;
                     // The spacer's top edge less half a full row: top 500 and full 80 give 460.
                     // At t 0 the mix is `startY`, so the row starts without a jump.
                     const float goal = target->CanvasRect().max.y - full * 0.5f;
                     SetCanvasY(row, glm::mix(startY, goal, t));
                 });
    tweens.Scale(row.GetTransform(), Vec3(1.f), 0.7f);
    // Every row, a rival's second row among the first three too: the map keeps one row per
    // entry, and a champion left with its old number would show a place twice.
    for (const auto& [row, user] : _allRows) {
        const auto it = std::find(users.begin(), users.end(), user);
        if (row && it != users.end()) row->SetPos(static_cast<int>(it - users.begin()) + 1);
    }
    if (playerItem) playerItem->SetPos(newPos);
    co_await engine::WaitSeconds(1.f);
}

// Touches the rivals only, in place, and redraws nothing: rows already shown keep their numbers.
void RatingWindow::AddUsersScore() {
    for (auto& user : Saves::Data().Users) {
        user.Coins += engine::Random::Range(3, 20);
        user.SurvivalTime += engine::Random::Range(30, 240);
    }
}

// The change runs inside the callback, after the first sort, so LoadItems sees a place before and
// one after.
void RatingWindow::ShowTest() {
    Show(
        [] {
            auto& player = Saves::Data().PlayerInfo;
            player.Coins += engine::Random::Range(20, 90);
            player.SurvivalTime += engine::Random::Range(120, 400);
        },
        false);
}

std::vector<RatingItem*> RatingWindow::ChampionRows() const {
    std::vector<RatingItem*> rows;
    if (_championsRoot)
        for (GameObject* child : _championsRoot->Children())
            if (auto* row = child->GetComponent<RatingItem>(); row && child->ActiveSelf())
                rows.push_back(row);
    return rows;
}

std::vector<RatingItem*> RatingWindow::ListRows() const {
    std::vector<RatingItem*> rows;
    if (_listRoot)
        for (GameObject* child : _listRoot->Children())
            if (auto* row = child->GetComponent<RatingItem>(); row && child->ActiveSelf())
                rows.push_back(row);
    // A climbing row hangs under the panel, so it is added here, at the end whatever its place.
    if (_playerItem && _playerItem->GetGameObject().Parent() == _panel.Get())
        rows.push_back(_playerItem.Get());
    return rows;
}
