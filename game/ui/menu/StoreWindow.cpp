/*
 * Runs the store window. Choosing a tab closes the preview, switches the tab faces and panels, and
 * rebuilds the grid from the configuration, each weapon cell asking the save whether it is owned.
 * A click on an unowned weapon leads to ShowPreview, which builds its model on a separate stage;
 * LateUpdate then turns and places it until HidePreview. A purchase changes the save first, then
 * redraws the money and refills the weapon tab. Awake has to run before the rest, as it finds the
 * layout's parts and builds the stage; the static ownership queries need only the save.
 */
#include "game/ui/menu/StoreWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Saves.h"
#include "game/tools/Actions.h"
#include "game/tools/orvik/UITools.h"
#include "game/ui/Interface.h"
#include "game/ui/LayoutLoader.h"
#include "game/ui/menu/BuyAllOffer_StoreItem.h"
#include "game/ui/menu/MenuWindow.h"
#include "game/ui/menu/MoneyHolder.h"
#include "game/ui/menu/Skins_StoreItem.h"
#include "game/ui/menu/Weapon_StoreItem.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Orvik::UI::Tools::UITools;
using WeaponCategory = Configuration::StoreWeaponType;

namespace {

constexpr int kCellsPerRow = 3;
// The stand floats far above the lobby (500 m up), beyond the lobby camera's far plane.
constexpr Vec3 kStagePosition{0.f, 3000.f, 0.f};
constexpr float kPreviewFieldOfView = 35.f;
// Degrees a second the model turns by itself while nobody drags it.
constexpr float kIdleTurnSpeed = 24.f;

// Children go at the end of the frame; hidden at once so they never share a frame with the
// cells that replace them.
void ClearChildren(GameObject* root) {
    if (!root) return;
    for (GameObject* child : root->Children()) {
        child->SetActive(false);
        engine::Destroy(child);
    }
}

// Sets the cell's width to its share of the list, less the gaps between cells: a list 920 wide
// with a spacing of 10 gives (920 - 20) / 3 = 300. The height stays as the layout has it, and a
// cell whose row or list lacks the needed components keeps its size.
void FitCell(const GameObject& row, GameObject& cell) {
    const auto* group = row.GetComponent<engine::HorizontalLayoutGroup>();
    const auto* list = row.Parent() ? row.Parent()->GetComponent<engine::RectTransform>() : nullptr;
    auto* rect = cell.GetComponent<engine::RectTransform>();
    if (!group || !list || !rect) return;
    const float width = (list->Size().x - group->Spacing() * (kCellsPerRow - 1)) / kCellsPerRow;
    rect->SetSizeDelta({std::max(width, 1.f), rect->SizeDelta().y});
}

std::string CategoryName(WeaponCategory category) {
    return std::string(NameOf(category));
}

// The model's bounding sphere in world space, from its renderers.
std::pair<Vec3, float> ModelBounds(const GameObject& model) {
    const auto renderers = model.GetComponentsInChildren<engine::MeshRenderer>(true);
    // The box starts inside out, so the first mesh sets both corners. If no renderer has a mesh it
    // stays that way, which the low.x > high.x test below turns into a radius of 1 at the model's
    // own position.
    Vec3 low(1e9f), high(-1e9f);
    for (const auto* renderer : renderers) {
        if (!renderer->GetMesh()) continue;
        const auto& transform = renderer->GetTransform();
        const Vec3 centre = transform.TransformPoint(renderer->GetMesh()->BoundsCentre());
        // A mirrored axis has a negative scale, hence the absolute value; the largest axis is used
        // so the sphere still encloses an unevenly scaled mesh.
        const Vec3 scale = glm::abs(transform.LossyScale());
        const float radius =
            renderer->GetMesh()->BoundsRadius() * std::max({scale.x, scale.y, scale.z});
        low = glm::min(low, centre - Vec3(radius));
        high = glm::max(high, centre + Vec3(radius));
    }
    if (renderers.empty() || low.x > high.x) return {model.GetTransform().Position(), 1.f};
    // Half the box's diagonal, so the result is roomy: a single sphere of radius 1 comes out as
    // about 1.73.
    return {(low + high) * 0.5f, glm::length(high - low) * 0.5f};
}

}  // namespace

void StoreWindow::TabPreset::SetIsOn(bool on) {
    if (OnPanel) OnPanel->SetActive(on);
    if (OffPanel) OffPanel->SetActive(!on);
}

StoreWindow* StoreWindow::Find() {
    const Interface* ui = Interface::Instance();
    // Also null when the interface holds a window of another type in the store's place.
    return ui ? dynamic_cast<StoreWindow*>(ui->Windows().Store.Get()) : nullptr;
}

void StoreWindow::Awake() {
    _previewPanel = PartObject("PreviewPanel");
    _previewCategory = Part<engine::Text>("PreviewCategory");
    _previewTitle = Part<engine::Text>("PreviewTitle");
    _previewWeaponPrice = Part<engine::Text>("PreviewWeaponPrice");
    _previewBuyButton = Part<engine::Button>("PreviewBuyButton");
    _previewStand = PartObject("PreviewStand");
    _itemsPanel = PartObject("ItemsPanel");
    _itemsScroll = Part<engine::ScrollView>("ItemsScroll");
    if (_itemsScroll) _itemsRoot = _itemsScroll->GetGameObject().Find("Content");
    // In the order of ItemType, because the index is the tab's id; a name moved here would light
    // the wrong tab.
    const char* tabs[kTabsCount] = {"GoldTab", "WeaponTab", "OffersTab", "SkinsTab"};
    for (int i = 0; i < kTabsCount; ++i)
        if (GameObject* tab = PartObject(tabs[i])) _tabs[i] = {tab->Find("On"), tab->Find("Off")};
    // Only these two tabs have a panel of their own. The entries for weapons and skins stay null,
    // as both share the scrolling list.
    _tabPanels[static_cast<int>(ItemType::Gold)] = PartObject("GoldPanel");
    _tabPanels[static_cast<int>(ItemType::Offers)] = PartObject("OffersPanel");
    BindControls();
    BuildStage();
}

void StoreWindow::BindControls() {
    const std::pair<const char*, void (StoreWindow::*)()> actions[] = {
        {"StoreBackButton", &StoreWindow::Back},
        {"PreviewBuyButton", &StoreWindow::BuySkin},
    };
    for (const auto& [name, action] : actions)
        if (auto* button = Part<engine::Button>(name))
            button->OnClick().AddListener([this, action] { (this->*action)(); });
    // The same order as in Awake, since the index is passed on as the tab's id.
    const char* tabs[kTabsCount] = {"GoldTab", "WeaponTab", "OffersTab", "SkinsTab"};
    for (int i = 0; i < kTabsCount; ++i)
        if (auto* button = Part<engine::Button>(tabs[i]))
            button->OnClick().AddListener([this, i] { ChangeTabTo(i); });
    for (const auto& [name, next] :
         {std::pair{"PreviewPrevButton", false}, std::pair{"PreviewNextButton", true}})
        if (auto* button = Part<engine::Button>(name))
            button->OnClick().AddListener([this, next] { ChangeSkinPreview(next); });
    if (GameObject* drag = PartObject("PreviewDragArea"))
        drag->AddComponent<engine::EventTrigger>()->PointerDown().AddListener(
            [this](const auto&) { StartRotate(); });
    // The offers tab shows the two buy-all cells as large cards.
    for (const auto& [name, type] : {std::pair{"OfferAllWeapons", ItemType::Weapon},
                                     std::pair{"OfferAllSkins", ItemType::Skins}})
        if (GameObject* offer = PartObject(name))
            offer->AddComponent<BuyAllOffer_StoreItem>()->Set(type);
}

// The stand: a camera of its own that sees only the preview layer and clears to the sky,
// so nothing of the lobby shows behind the model; on only while a weapon is looked at.
void StoreWindow::BuildStage() {
    engine::Scene& scene = GetScene();
    GameObject* stage = scene.CreateObject("StorePreviewStage");
    scene.DontDestroyOnLoad(stage);
    stage->GetTransform().SetPosition(kStagePosition);
    GameObject* camera = scene.CreateObject("StorePreviewCamera", stage);
    _previewCamera = camera->AddComponent<engine::Camera>();
    _previewCamera->SetFieldOfView(kPreviewFieldOfView);
    _previewCamera->SetDepth(50.f);
    _previewCamera->SetCullingMask(1u << kPreviewLayer);
    _previewCamera->SetNearClip(0.1f);
    _previewCamera->SetFarClip(200.f);
    _previewWeaponRoot = scene.CreateObject("PreviewWeaponRoot", stage);
    // Only a starting place in front of the camera; PlaceModel moves the root to fit the stand.
    _previewWeaponRoot->GetTransform().SetLocalPosition({0.f, 0.f, 10.f});
    // Done once the camera and the weapon root exist, so that it reaches both. Models made later
    // get the layer in ShowPreview.
    stage->SetLayerRecursively(kPreviewLayer);
    camera->SetActive(false);
    _stage = stage;
}

void StoreWindow::OnDestroy() {
    // The stage is not a child of the window and is kept across scene loads, so it has to be
    // destroyed by hand.
    if (_stage) engine::Destroy(_stage.Get());
}

void StoreWindow::Show() {
    Show(static_cast<int>(ItemType::Gold));
}

void StoreWindow::Show(int tabId) {
    // Tested before anything changes, so a refused call leaves the menu's panels as they were.
    if (const Interface* ui = Interface::Instance())
        if (const auto roulette = ui->Windows().Roulette; roulette && roulette->Opened()) return;
    ShowMenuPanels(false);
    GetGameObject().SetAsLastSibling();
    WindowCore::Show();
    RedrawMoney();
    SetActiveTab(tabId);
}

void StoreWindow::Hide() {
    ShowMenuPanels(true);
    // Turns the stage camera off as well, so it does not go on drawing once the window is hidden.
    HidePreview();
    ClearChildren(_itemsRoot.Get());
    WindowCore::Hide();
}

// The menu's panels stay out of sight under the store, so nothing of them shows round the
// model.
void StoreWindow::ShowMenuPanels(bool active) {
    if (MenuWindow* menu = MenuWindow::Find()) menu->ShowPanels(active);
}

void StoreWindow::Back() {
    if (PreviewOpened())
        HidePreview();
    else
        Hide();
}

void StoreWindow::ChangeTabTo(int tabId) {
    SetActiveTab(tabId);
}

void StoreWindow::SetActiveTab(int tabId) {
    // Keeps the id usable as an index and as an ItemType: -1 becomes 0 and 9 becomes 3.
    _currentTabId = std::clamp(tabId, 0, kTabsCount - 1);
    // Besides stopping the preview this turns the items panel back on, without which the new tab's
    // list would stay hidden.
    HidePreview();
    for (int i = 0; i < kTabsCount; ++i) _tabs[i].SetIsOn(i == _currentTabId);
    LoadItems(static_cast<ItemType>(_currentTabId));
}

void StoreWindow::LoadItems(ItemType itemType) {
    ClearChildren(_itemsRoot.Get());
    // Weapons and skins fill the shared list; the other two tabs hide it and show their own panel.
    const bool grid = itemType == ItemType::Weapon || itemType == ItemType::Skins;
    if (_itemsScroll) _itemsScroll->GetGameObject().SetActive(grid);
    for (int i = 0; i < kTabsCount; ++i)
        if (_tabPanels[i]) _tabPanels[i]->SetActive(i == static_cast<int>(itemType));
    if (grid) FillGrid(itemType);
    // The list is shared, so without this a tab would open at the place the last one was scrolled
    // to.
    if (_itemsScroll) _itemsScroll->ScrollToTop();
}

void StoreWindow::FillGrid(ItemType itemType) {
    const Configuration* config = Configuration::Data();
    if (!config || !_itemsRoot) return;
    GameObject* row = nullptr;
    int index = 0;
    // Before cell 0 and every third cell a new row; the cell is made in the current row and
    // takes a third of it, so the grid fills the store on any screen.
    auto cell = [&](const char* layout) -> GameObject* {
        // Rows start at index 0, 3, 6 and so on. The buy-all cell is made first and takes index 0,
        // leaving two places in the first row. The index advances even when a layout gives no
        // cell.
        if (index++ % kCellsPerRow == 0)
            row = LayoutLoader::InstantiateItem("UI/WeaponStoreGroup", *_itemsRoot);
        GameObject* made = row ? LayoutLoader::InstantiateItem(layout, *row) : nullptr;
        if (made) FitCell(*row, *made);
        return made;
    };
    auto byPrice = [](const auto& a, const auto& b) { return a.Price < b.Price; };
    if (itemType == ItemType::Weapon) {
        auto weapons = config->GetStoreWeapons();
        // Sorts a local copy, cheapest first; weapons of equal price keep the configuration's
        // order.
        std::stable_sort(weapons.begin(), weapons.end(), byPrice);
        if (GameObject* all = cell("UI/WeaponStoreItemAll"))
            all->AddComponent<BuyAllOffer_StoreItem>()->Set(ItemType::Weapon);
        for (const auto& weapon : weapons) {
            // A weapon without a category still takes its place in the grid, as an empty cell with
            // a weapon's name but no item component, so a click does nothing here.
            if (weapon.Type == WeaponCategory::None) {
                if (GameObject* blank = cell("UI/WeaponStoreItemEmpty"))
                    blank->SetName("StoreWeapon_" + std::string(NameOf(weapon.Weapon)));
                continue;
            }
            if (GameObject* item = cell("UI/WeaponStoreItem"))
                item->AddComponent<Weapon_StoreItem>()->Set(weapon);
        }
        return;
    }
    auto skins = config->Nextbots();
    // Puts the cheapest skin at index 0, which the loop below relies on when it starts at 1.
    std::stable_sort(skins.begin(), skins.end(), byPrice);
    if (GameObject* all = cell("UI/SkinsStoreItemAll"))
        all->AddComponent<BuyAllOffer_StoreItem>()->Set(ItemType::Skins);
    // The cheapest skin is everybody's from the start: never offered.
    for (std::size_t i = 1; i < skins.size(); ++i)
        if (GameObject* item = cell("UI/SkinsStoreItem"))
            item->AddComponent<Skins_StoreItem>()->Set(skins[i]);
}

void StoreWindow::ShowPreview(const StoreWeaponPreset& weapon) {
    ClearChildren(_previewWeaponRoot.Get());
    // This is what BuySkin buys and what ChangeSkinPreview steps on from, so it must always match
    // the model on the stand.
    _lastWeaponPreview = weapon;
    if (_previewPanel) _previewPanel->SetActive(true);
    if (_itemsPanel) _itemsPanel->SetActive(false);
    _previewCategory->SetText(CategoryName(weapon.Type));
    _previewTitle->SetText(weapon.Title);
    _previewWeaponPrice->SetText(UITools::ToMoneyFormat(weapon.Price));
    // TurnModel adds to the current yaw, so taking that yaw off first lands each weapon at -90:
    // from 30 the turn is -120, which gives -90.
    TurnModel(-90.f - _previewYaw);
    _previewBuyButton->SetInteractable(true);
    const std::string path = "Prefabs/Store/" + std::string(NameOf(weapon.Weapon));
    // The path is the one StoreModels registers. If nothing comes back the stand stays empty,
    // while the title, price and button still work.
    if (GameObject* model = engine::Resources::Instantiate(path, _previewWeaponRoot.Get())) {
        model->GetTransform().SetLocalPosition(Vec3(0.f));
        model->GetTransform().SetLocalEulerAngles(Vec3(0.f));
        // The camera's mask holds this layer alone, so a model left on its own layer would not be
        // drawn.
        model->SetLayerRecursively(kPreviewLayer);
    }
    if (_previewCamera) _previewCamera->GetGameObject().SetActive(true);
    PlaceModel();
}

void StoreWindow::HidePreview() {
    // Ends a drag still under way, so that it cannot turn the next model.
    StopTask("Rotate");
    ClearChildren(_previewWeaponRoot.Get());
    if (_previewCamera) _previewCamera->GetGameObject().SetActive(false);
    if (_itemsPanel) _itemsPanel->SetActive(true);
    if (_previewPanel) _previewPanel->SetActive(false);
}

void StoreWindow::StartRotate() {
    // Two of these tasks at once would each apply the pointer's movement and turn the model twice
    // as far.
    StopTask("Rotate");
    // The speed grows with the screen's width: 1920 gives 4.8 degrees for each unit the pointer
    // moves.
    StartTask(Rotate(static_cast<float>(engine::Screen::Width()) * 0.0025f), "Rotate");
}

engine::Task StoreWindow::Rotate(float speed) {
    while (true) {
        const auto& pointers = engine::Input::Pointers();
        // Checked anew each frame. When the pointer lifts the task ends, and LateUpdate takes up
        // the idle turn again.
        if (pointers.empty() || !pointers.front().held) co_return;
        TurnModel(-pointers.front().delta.x * speed);
        co_await engine::NextFrame();
    }
}

void StoreWindow::LateUpdate() {
    if (!PreviewOpened() || !_previewWeaponRoot) return;
    // Unscaled time keeps the model turning while the game's time is slowed or stopped. At 24
    // degrees a second a full turn takes 15 seconds.
    if (!Rotating()) TurnModel(-kIdleTurnSpeed * engine::Time::UnscaledDeltaTime());
    PlaceModel();
}

// The stand's own turn is upright: the yaw alone is kept, so no round trip through Euler
// angles can tip the model.
void StoreWindow::TurnModel(float degrees) {
    // Brings the sum to within half a turn of zero, so the yaw never grows however long the model
    // turns: 170 + 30 = 200 becomes -160.
    _previewYaw = std::remainder(_previewYaw + degrees, 360.f);
    _previewWeaponRoot->GetTransform().SetLocalEulerAngles({0.f, _previewYaw, 0.f});
}

// The model's middle on the ray through the stand's middle, as far off as makes it fill the
// stand: the stand is a hole in the window, wherever the layout puts it.
void StoreWindow::PlaceModel() {
    if (!_previewStand || !_previewCamera || !_previewWeaponRoot) return;
    const auto* rect = _previewStand->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // At least 1, as both sizes are divided by below.
    const float width = std::max(1, engine::Screen::Width());
    const float height = std::max(1, engine::Screen::Height());
    const engine::UiRect stand = rect->ScreenRect();
    const Vec2 centre = stand.Center();
    const float tanHalf = std::tan(glm::radians(kPreviewFieldOfView) * 0.5f);
    const float aspect = width / height;
    // Turns the stand's centre on screen into a ray from the camera. The screen's middle gives
    // straight ahead; x = 1440 on a width of 1920 gives 0.5, halfway to the right edge. The y term
    // is reversed because screen y runs down and the camera's runs up.
    const Vec3 direction = glm::normalize(Vec3((2.f * centre.x / width - 1.f) * tanHalf * aspect,
                                               (1.f - 2.f * centre.y / height) * tanHalf, 1.f));
    const auto [middle, radius] = ModelBounds(*_previewWeaponRoot);
    // The tangent the stand covers from its middle to its edge; a radius divided by it is a
    // distance. On 1920 by 1080, a stand half the screen each way gives about 0.158 in height and
    // 0.28 in width, so for radius 1 the distances are 4.44 and 3.75 and the farther is used. The
    // floor of 0.05 avoids dividing by zero when the stand has no size yet.
    const float fitHeight = std::max(stand.Size().y / height, 0.05f) * tanHalf;
    const float fitWidth = std::max(stand.Size().x / width, 0.05f) * tanHalf * aspect;
    // A gun is long and flat: its length is kept clear of the arrows at the stand's sides,
    // its height may take most of the stand's.
    const float distance = std::max(0.7f * radius / fitHeight, 1.05f * radius / fitWidth);
    const auto& eye = _previewCamera->GetTransform();
    const Vec3 target = eye.Position() + eye.Rotation() * direction * distance;
    auto& root = _previewWeaponRoot->GetTransform();
    // Moves the root by the gap between the model's middle and the target, since the model's
    // origin need not be its middle. Turning shifts that middle, which is why LateUpdate places
    // the model again after each turn.
    root.SetPosition(root.Position() + (target - middle));
}

void StoreWindow::ChangeSkinPreview(bool next) {
    const Configuration* config = Configuration::Data();
    if (!config) return;
    std::vector<StoreWeaponPreset> candidates;
    for (const auto& weapon : config->GetStoreWeapons())
        if (weapon.Type == _lastWeaponPreview.Type && !IsWeaponBought(weapon.Weapon))
            candidates.push_back(weapon);
    // With everything in the category owned, the present preview stays.
    if (candidates.empty()) return;
    const auto it = std::find_if(candidates.begin(), candidates.end(), [this](const auto& w) {
        return w.Weapon == _lastWeaponPreview.Weapon;
    });
    const int count = static_cast<int>(candidates.size());
    // -1 marks a weapon that is not among the candidates, such as one already owned: next then
    // gives the first and previous the last. Otherwise, with three candidates, next from 2 gives 0
    // and previous from 0 gives 2.
    int i = it == candidates.end() ? -1 : static_cast<int>(it - candidates.begin());
    i = next ? (i + 1) % count : (i - 1 < 0 ? count - 1 : i - 1);
    ShowPreview(candidates[i]);
}

void StoreWindow::BuySkin() {
    // A copy, so the price, the record and the quest all speak of one weapon even if the member
    // changes on the way.
    const StoreWeaponPreset weapon = _lastWeaponPreview;
    // Gold equal to the price is enough and leaves 0.
    if (Saves::Coins() < weapon.Price) {
        Back();
        SetActiveTab(static_cast<int>(ItemType::Gold));
        return;
    }
    // Gold and the bought list change together, before anything else can look at them.
    Saves::Coins() -= weapon.Price;
    // The record starts with Skin_0 alone, so IsSkinBought holds for that skin at once.
    Saves::Data().Store.BoughtWeapons.push_back(
        {weapon.Weapon, {static_cast<int>(Configuration::StoreWeaponSkinType::Skin_0)}});
    RedrawMoney();
    // The callback may be unset. It runs after the save has changed, so a listener already finds
    // the weapon owned.
    if (Actions::Quests::OnTaskComplete)
        Actions::Quests::OnTaskComplete(QuestType::BuyWeapon, weapon.Weapon);
    Back();
    // Refills the grid, so the weapon's new cell reads the save and shows as owned.
    SetActiveTab(static_cast<int>(ItemType::Weapon));
}

bool StoreWindow::IsWeaponBought(LootType weapon) {
    const auto& bought = Saves::Data().Store.BoughtWeapons;
    return std::any_of(bought.begin(), bought.end(),
                       [weapon](const auto& record) { return record.Type == weapon; });
}

bool StoreWindow::IsSkinBought(LootType weapon, Configuration::StoreWeaponSkinType skin) {
    const auto& bought = Saves::Data().Store.BoughtWeapons;
    // The weapon and the skin must be found in the same record; a skin id held under another
    // weapon does not count.
    return std::any_of(bought.begin(), bought.end(), [&](const auto& record) {
        return record.Type == weapon && std::find(record.Skins.begin(), record.Skins.end(),
                                                  static_cast<int>(skin)) != record.Skins.end();
    });
}

void StoreWindow::BuyPlayerSkin(Configuration::PlayerType playerType, int skinId) {
    // Every type other than Human goes to the nextbot list. A skin already there is not added
    // again, so granting it twice is harmless.
    auto& store = Saves::Data().Store;
    auto& skins = playerType == Configuration::PlayerType::Human ? store.BoughtHumanSkins.Skins
                                                                 : store.BoughtNextbotSkins.Skins;
    if (std::find(skins.begin(), skins.end(), skinId) == skins.end()) skins.push_back(skinId);
}

void StoreWindow::RedrawMoney() {
    if (MoneyHolder* money = MoneyHolder::Instance()) money->Redraw();
}
