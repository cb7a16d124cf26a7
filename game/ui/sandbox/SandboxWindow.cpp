/*
 * Builds the sandbox's cards from the configuration each time the window is shown and clears them
 * when it hides. Show loads rows of cards under the scroll content found in Awake, each card calls
 * back into SelectItem, and that hands the preset to the current level. The list of unlocked ids
 * outlives the cards, so reopening the window keeps the unlocks until Prepare empties it.
 */
#include "game/ui/sandbox/SandboxWindow.h"

#include <algorithm>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/match/Level.h"
#include "game/player/MatchState.h"
#include "game/tools/NavMeshTools.h"
#include "game/ui/Interface.h"
#include "game/ui/sandbox/SandboxItem.h"

namespace {

// A layout comes as a canvas of its own, made apart: its first object moves under `parent`,
// the canvas goes.
engine::GameObject* InstantiateInto(const char* layout, engine::GameObject& parent) {
    engine::GameObject* canvas = engine::Resources::Instantiate(layout, nullptr);
    if (!canvas) return nullptr;
    if (canvas->ChildCount() == 0) {
        engine::Destroy(canvas);
        return nullptr;
    }
    engine::GameObject* object = canvas->Child(0);
    // The object has to leave the canvas before the canvas is destroyed, or it would go with its
    // parent.
    object->SetParent(&parent, false);
    engine::Destroy(canvas);
    return object;
}

}  // namespace

SandboxWindow* SandboxWindow::Find() {
    Interface* ui = Interface::Instance();
    return ui ? dynamic_cast<SandboxWindow*>(ui->Windows().Sandbox.Get()) : nullptr;
}

std::vector<Configuration::NextbotInfoPreset> SandboxWindow::Cards(
    const std::vector<Configuration::NextbotInfoPreset>& kinds) {
    std::vector<Configuration::NextbotInfoPreset> cards = kinds;
    // Prices 300, 0, 100 sort to 0, 100, 300, and dropping the first leaves 100, 300. With two
    // equally cheap kinds only the one listed first is dropped.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const auto& a, const auto& b) { return a.Price < b.Price; });
    if (!cards.empty()) cards.erase(cards.begin());
    return cards;
}

void SandboxWindow::Awake() {
    if (auto* scroll = PartObject("Scroll")) {
        _scroll = scroll->GetComponent<engine::ScrollView>();
        _itemsRoot = scroll->Find("Content");
    }
    if (auto* back = Part<engine::Button>("BackButton"))
        back->OnClick().AddListener([this] { Back(); });
}

void SandboxWindow::Show() {
    GetGameObject().SetAsLastSibling();
    WindowCore::Show();
    LoadItems();
    if (_scroll) _scroll->ScrollToTop();
    _firstShow = false;
}

void SandboxWindow::Hide() {
    ClearItems();
    WindowCore::Hide();
}

void SandboxWindow::Prepare() {
    _unlockedAdItems.clear();
    _firstShow = true;
}

void SandboxWindow::SelectItem(const Configuration::NextbotInfoPreset& info) {
    if (Level* level = MatchState::CurrentLevel()) level->SandboxSpawnNextbot(info);
}

void SandboxWindow::ClearItems() {
    if (_itemsRoot) Tovrin::Tools::SceneObjectsTools::DestroyChilds(_itemsRoot->GetTransform());
}

void SandboxWindow::LoadItems() {
    // Clearing first keeps a second Show without a Hide from doubling the cards.
    ClearItems();
    const Configuration* config = Configuration::Data();
    if (!config || !_itemsRoot) return;
    const auto cards = Cards(config->Nextbots());
    engine::GameObject* row = nullptr;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // A new row starts at cards 0, 5, 10 and so on, so 12 cards make three rows, the last
        // holding two.
        if (i % kCardsPerRow == 0) row = InstantiateInto("UI/SandboxItemsGroup", *_itemsRoot);
        if (!row) return;
        engine::GameObject* card = InstantiateInto("UI/SandboxItem", *row);
        if (!card) return;
        card->AddComponent<SandboxItem>()->Set(cards[i], *this);
    }
}

std::vector<SandboxItem*> SandboxWindow::Items() const {
    std::vector<SandboxItem*> items;
    if (!_itemsRoot) return items;
    for (const engine::GameObject* row : _itemsRoot->Children()) {
        // Rows and cards already marked for destruction can still hang under the root, so both
        // levels are checked.
        if (row->IsDestroying()) continue;
        for (const engine::GameObject* card : row->Children())
            if (auto* item = card->GetComponent<SandboxItem>(); item && !card->IsDestroying())
                items.push_back(item);
    }
    return items;
}
