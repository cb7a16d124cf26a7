#pragma once
// Sells the human side's weapons and the nextbot side's skins for gold, one at a time or all
// at once, on four tabs (gold, weapons, offers, skins). A weapon is looked at first: its model
// turns on a stand of its own, the player drags it round and steps through the similar
// weapons not yet owned. Owns the record of what was bought (`Saves.Data.Store`): the rank
// rewards and the wheel grant through it. Which owned weapon and skin a match uses is the
// menu's choice. Built from the layout "UI/StoreWindow", its grid from "UI/WeaponStoreGroup"
// rows of "UI/WeaponStoreItem", "UI/WeaponStoreItemEmpty", "UI/SkinsStoreItem" and the
// buy-all cells "UI/WeaponStoreItemAll" and "UI/SkinsStoreItemAll".
#include <array>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/data/Configuration.h"
#include "game/ui/WindowCore.h"
#include "game/ui/menu/StoreItemCore.h"

class StoreWindow : public WindowCore {
public:
    using ItemType = StoreItemCore::ItemType;
    using StoreWeaponPreset = Configuration::StoreWeaponPreset;

    // A tab's two faces: the one shown while it is chosen, and the other.
    struct TabPreset {
        engine::Ref<engine::GameObject> OnPanel;
        engine::Ref<engine::GameObject> OffPanel;
        bool IsOn() const { return OnPanel && OnPanel->ActiveSelf(); }
        void SetIsOn(bool on);
    };

    static constexpr int kBuyAllPrice = 20000;
    static constexpr int kTabsCount = 4;
    // The layer the preview stand lives on, seen only by its own camera.
    static constexpr int kPreviewLayer = 30;

    // The store the interface holds; null before it is built.
    static StoreWindow* Find();

    // Opens on the gold tab.
    void Show() override;
    // Opens on `tabId`, the menu's panels hidden; nothing while the fortune wheel is open.
    void Show(int tabId);
    // The menu's panels back, the grid emptied, the window hidden.
    void Hide() override;
    // Closes the preview when it is open, else the store.
    void Back() override;
    void ChangeTabTo(int tabId);
    // Chooses the tab, closes the preview and fills the tab afresh.
    void SetActiveTab(int tabId);
    void LoadItems(ItemType itemType);

    // The weapon's model on the stand, with its category, price and a buy button.
    void ShowPreview(const StoreWeaponPreset& weapon);
    void HidePreview();
    // Turns the model with the primary pointer's drag until it lifts.
    void StartRotate();
    // The next (or previous) weapon of the same category not yet owned, wrapping round.
    void ChangeSkinPreview(bool next);
    // Buys the previewed weapon; without the gold for it, the gold tab instead.
    void BuySkin();

    static bool IsWeaponBought(LootType weapon);
    static bool IsSkinBought(LootType weapon, Configuration::StoreWeaponSkinType skin);
    // Grants a side's skin by store id, once; no gold is taken.
    static void BuyPlayerSkin(Configuration::PlayerType playerType, int skinId);

    // The gold on screen (the main display and the windows' own), after every change of it.
    void RedrawMoney();

    int CurrentTab() const { return _currentTabId; }
    bool PreviewOpened() const { return _previewPanel && _previewPanel->ActiveSelf(); }
    const StoreWeaponPreset& LastWeaponPreview() const { return _lastWeaponPreview; }
    engine::GameObject* PreviewWeaponRoot() const { return _previewWeaponRoot.Get(); }
    engine::GameObject* ItemsRoot() const { return _itemsRoot.Get(); }
    bool Rotating() const { return IsTaskRunning("Rotate"); }
    // The model's turn about the upright, degrees in (-180, 180].
    float PreviewYaw() const { return _previewYaw; }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Keeps the model in the middle of its stand on any screen, turning slowly when let go.
    void LateUpdate() override;

private:
    void ShowMenuPanels(bool active);
    void BuildStage();
    void BindControls();
    void FillGrid(ItemType itemType);
    engine::Task Rotate(float speed);
    void PlaceModel();
    void TurnModel(float degrees);

    engine::Ref<engine::GameObject> _previewPanel;
    engine::Ref<engine::GameObject> _previewWeaponRoot;
    engine::Ref<engine::Text> _previewCategory;
    engine::Ref<engine::Text> _previewWeaponPrice;
    engine::Ref<engine::Button> _previewBuyButton;
    std::array<TabPreset, kTabsCount> _tabs;
    engine::Ref<engine::GameObject> _itemsPanel;
    engine::Ref<engine::GameObject> _itemsRoot;
    int _currentTabId = 0;
    StoreWeaponPreset _lastWeaponPreview;

    engine::Ref<engine::Text> _previewTitle;
    engine::Ref<engine::ScrollView> _itemsScroll;
    std::array<engine::Ref<engine::GameObject>, kTabsCount> _tabPanels;
    engine::Ref<engine::GameObject> _previewStand;
    engine::Ref<engine::GameObject> _stage;
    engine::Ref<engine::Camera> _previewCamera;
    float _previewYaw = 0.f;
};
