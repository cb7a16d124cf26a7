/*
 * Drives the store window and checks both what it shows and what it leaves in the saves. A typical
 * test sets the gold in Saves, calls Show with a tab, runs a frame, presses a cell by name and
 * runs another frame before it reads gold, ownership and current tab back. Weapons are bought in
 * two steps, cell then preview button, while skins and the buy-all cells act on the first press.
 * The last test repeats such purchases in a forked child that is killed midway, so there the saves
 * on disk, not the window, are the shared state.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <any>
#include <csignal>
#include <iostream>

#include "engine/ui/Button.h"
#include "game/tools/Actions.h"
#include "game/ui/menu/Skins_StoreItem.h"
#include "game/ui/menu/StoreWindow.h"
#include "game/ui/menu/Weapon_StoreItem.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

using ItemType = StoreItemCore::ItemType;
using Category = Configuration::StoreWeaponType;
using Side = Configuration::PlayerType;

class StoreWindowTest : public InterfaceFixture {
protected:
    // The hook is static and outlives a test. One test installs a lambda that captures a local
    // vector by reference, so the hook must be cleared on the way out, or a later purchase would
    // write through a dangling reference.
    StoreWindowTest() { Actions::Quests::OnTaskComplete = nullptr; }
    ~StoreWindowTest() override { Actions::Quests::OnTaskComplete = nullptr; }

    // Both helpers dereference without a check: the window and the configuration must exist before
    // a test calls them.
    static StoreWindow& Store() { return *StoreWindow::Find(); }
    static const Configuration& Config() { return *Configuration::Data(); }

    // The cells of the open tab, row by row.
    static std::vector<std::vector<engine::GameObject*>> Grid() {
        std::vector<std::vector<engine::GameObject*>> rows;
        for (engine::GameObject* row : Store().ItemsRoot()->Children()) {
            // Inactive rows and cells are passed over, so the tests count just what is switched
            // on. An active row with no active cell still adds an empty entry, which the row size
            // checks would notice.
            if (!row->ActiveSelf()) continue;
            rows.emplace_back();
            for (engine::GameObject* cell : row->Children())
                if (cell->ActiveSelf()) rows.back().push_back(cell);
        }
        return rows;
    }
    static std::vector<engine::GameObject*> Cells() {
        std::vector<engine::GameObject*> cells;
        for (const auto& row : Grid()) cells.insert(cells.end(), row.begin(), row.end());
        return cells;
    }
    // Searches the active cells of the open tab, so a cell of another tab gives nullptr. Call Show
    // for the right tab first.
    static engine::GameObject* Cell(const std::string& name) {
        for (engine::GameObject* cell : Cells())
            if (cell->Name() == name) return cell;
        return nullptr;
    }
    // A failed ASSERT here returns from Click alone and the calling test carries on, though it is
    // marked as failed. The closing frame lets the window react before the caller reads its state.
    void Click(const std::string& name) {
        engine::GameObject* cell = Cell(name);
        ASSERT_NE(cell, nullptr) << name;
        ASSERT_TRUE(cell->GetComponent<engine::Button>()->Press()) << name;
        Frame();
    }
    // The reference points into the configuration itself. An unknown type throws, which gtest
    // reports as a failure of the running test.
    static const Configuration::StoreWeaponPreset& Weapon(LootType type) {
        for (const auto& weapon : Config().GetStoreWeapons())
            if (weapon.Weapon == type) return weapon;
        throw std::runtime_error("no such weapon");
    }
    // Counts the rounds of the kill test that had spent something, not the goods bought.
    int bought_ = 0;
    static bool OwnsSkin(int storeId) {
        const auto& skins = Saves::Data().Store.BoughtNextbotSkins.Skins;
        return std::find(skins.begin(), skins.end(), storeId) != skins.end();
    }
};

TEST_F(StoreWindowTest, TheWeaponTabListsBuyAllThenTheWeaponsFromCheapestInRowsOfThree) {
    Store().Show(static_cast<int>(ItemType::Weapon));
    Frame();
    const auto grid = Grid();
    const auto& weapons = Config().GetStoreWeapons();
    // The extra cell is buy-all. The row count is rounded up: 10 weapons make 11 cells, (11 + 2) /
    // 3 = 4 rows, and the last row holds 11 - 9 = 2.
    const std::size_t cells = weapons.size() + 1;
    ASSERT_EQ(grid.size(), (cells + 2) / 3);
    // Written as r + 1 < size because size() - 1 on an empty grid would wrap round to a huge
    // unsigned number.
    for (std::size_t r = 0; r + 1 < grid.size(); ++r) EXPECT_EQ(grid[r].size(), 3u) << r;
    EXPECT_EQ(grid.back().size(), cells - 3 * (grid.size() - 1));
    const auto all = Cells();
    EXPECT_EQ(all.front()->Name(), "BuyAllWeapons");
    // Starts below zero so that a first weapon priced 0 passes too.
    int lastPrice = -1;
    for (std::size_t i = 1; i < all.size(); ++i) {
        const std::string name = all[i]->Name();
        // The number after the last underscore is the type: "StoreWeapon_Weapon_6" gives 6. A cell
        // whose number is LootType::None is checked against the preset of Weapon_20 instead.
        const auto type = static_cast<LootType>(std::stoi(name.substr(name.rfind('_') + 1)));
        const auto& weapon = Weapon(type == LootType::None ? LootType::Weapon_20 : type);
        // Equal prices may follow each other; only a drop in price fails.
        EXPECT_GE(weapon.Price, lastPrice) << name;
        lastPrice = weapon.Price;
        // A weapon of no category stands as a blank cell in its price's place.
        EXPECT_EQ(all[i]->GetComponent<Weapon_StoreItem>() == nullptr,
                  weapon.Type == Category::None)
            << name;
    }
    // Tabs are compared by index throughout these tests: 0 is gold, 1 weapons and 3 skins.
    EXPECT_EQ(Store().CurrentTab(), 1);
}

TEST_F(StoreWindowTest, TheSkinTabNeverOffersTheCheapestSkin) {
    Store().Show(static_cast<int>(ItemType::Skins));
    Frame();
    const auto all = Cells();
    ASSERT_EQ(all.size(), Config().Nextbots().size());  // buy-all, and every skin but one
    EXPECT_EQ(all.front()->Name(), "BuyAllSkins");
    // min_element returns the first of equal minimums, so on a tie the earlier roster entry is the
    // one expected to be missing.
    const auto cheapest =
        std::min_element(Config().Nextbots().begin(), Config().Nextbots().end(),
                         [](const auto& a, const auto& b) { return a.Price < b.Price; });
    EXPECT_EQ(Cell("StoreSkin_" + std::to_string(cheapest->StoreId)), nullptr);
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_NE(all[i]->GetComponent<Skins_StoreItem>(), nullptr) << all[i]->Name();
}

TEST_F(StoreWindowTest, AWeaponIsBoughtWithEnoughGoldOnlyAndOnlyOnce) {
    const auto& rifle = Weapon(LootType::Weapon_6);
    std::vector<std::pair<QuestType, LootType>> events;
    Actions::Quests::OnTaskComplete = [&events](QuestType type, std::any payload) {
        // any_cast needs the exact type: a payload that holds anything but a LootType throws
        // std::bad_any_cast.
        events.emplace_back(type, std::any_cast<LootType>(payload));
    };
    struct Case {
        int gold;
        bool buys;
        int tabAfter;
    };
    // The order matters. One coin short comes first and must leave the rifle unowned; the second
    // case then buys it at exactly its price. The other way round, the rifle would already be
    // owned and its cell would open no preview.
    for (const Case c : {Case{rifle.Price - 1, false, 0}, Case{rifle.Price, true, 1}}) {
        Saves::Coins() = c.gold;
        Store().Show(static_cast<int>(ItemType::Weapon));
        Frame();
        Click("StoreWeapon_Weapon_6");
        // The preview opens even when the gold is short; the price is tested only when the buy
        // button is pressed.
        ASSERT_TRUE(Store().PreviewOpened());
        EXPECT_EQ(Store().LastWeaponPreview().Weapon, LootType::Weapon_6);
        ASSERT_TRUE(Widget<engine::Button>("PreviewBuyButton").Press());
        Frame();
        // The preview closes whether or not the purchase went through. The tab tells the two
        // apart: a refusal leads to gold, a success stays on weapons.
        EXPECT_FALSE(Store().PreviewOpened()) << c.gold;
        EXPECT_EQ(Store().CurrentTab(), c.tabAfter) << c.gold;
        EXPECT_EQ(StoreWindow::IsWeaponBought(LootType::Weapon_6), c.buys) << c.gold;
        // Exactly the price leaves nothing, never less.
        EXPECT_EQ(Saves::Coins(), c.buys ? 0 : c.gold);
    }
    // One record after two attempts shows that the refused one stored nothing. The weapon comes
    // with Skin_0 already owned, and no other skin.
    ASSERT_EQ(Saves::Data().Store.BoughtWeapons.size(), 1u);
    const auto& record = Saves::Data().Store.BoughtWeapons.front();
    EXPECT_EQ(record.Skins,
              std::vector<int>{static_cast<int>(Configuration::StoreWeaponSkinType::Skin_0)});
    EXPECT_TRUE(
        StoreWindow::IsSkinBought(LootType::Weapon_6, Configuration::StoreWeaponSkinType::Skin_0));
    EXPECT_FALSE(
        StoreWindow::IsSkinBought(LootType::Weapon_6, Configuration::StoreWeaponSkinType::Skin_1));
    // The whole list is compared, so an event sent by the refused attempt or a second one for the
    // purchase would fail here.
    EXPECT_EQ(
        events,
        (std::vector<std::pair<QuestType, LootType>>{{QuestType::BuyWeapon, LootType::Weapon_6}}));
    // The bought cell shows it is owned; a click on it opens nothing, whatever the gold.
    Saves::Coins() = 100000;
    // No new Show is needed: the purchase left the weapon tab open, so the cell can still be
    // found.
    ASSERT_TRUE(Cell("StoreWeapon_Weapon_6")->GetComponent<Weapon_StoreItem>()->Bought());
    Click("StoreWeapon_Weapon_6");
    EXPECT_FALSE(Store().PreviewOpened());
    EXPECT_EQ(Saves::Coins(), 100000);
}

TEST_F(StoreWindowTest, ASkinIsBoughtWithEnoughGoldOnlyAndOnlyOnce) {
    // The chosen skin must not be the cheapest of the roster, since that one has no cell to click.
    const auto& skin = Config().Nextbots()[5];
    const std::string name = "StoreSkin_" + std::to_string(skin.StoreId);
    Saves::Coins() = skin.Price - 1;
    Store().Show(static_cast<int>(ItemType::Skins));
    Frame();
    // A skin has no preview step: the click on its cell is the purchase.
    Click(name);
    EXPECT_EQ(Store().CurrentTab(), 0) << "short of gold: the gold tab";
    EXPECT_FALSE(OwnsSkin(skin.StoreId));
    EXPECT_EQ(Saves::Coins(), skin.Price - 1);

    Saves::Coins() = skin.Price + 7;
    // The refusal switched to the gold tab, where this cell can't be found, so the skin tab has to
    // be opened again.
    Store().Show(static_cast<int>(ItemType::Skins));
    Frame();
    Click(name);
    EXPECT_EQ(Store().CurrentTab(), 3);
    EXPECT_TRUE(OwnsSkin(skin.StoreId));
    // The 7 coins left over show that the price was subtracted, not the purse emptied.
    EXPECT_EQ(Saves::Coins(), 7);
    Frame();
    EXPECT_TRUE(Cell(name)->GetComponent<Skins_StoreItem>()->Bought());
    // With gold to spare, the unchanged balance can only come from the skin being owned already.
    Saves::Coins() = 100000;
    Click(name);
    EXPECT_EQ(Saves::Coins(), 100000);
    EXPECT_EQ(Saves::Data().Store.BoughtNextbotSkins.Skins, std::vector<int>{skin.StoreId});
}

TEST_F(StoreWindowTest, SkinsAreKeptByStoreIdInTheOrderTheyCameSoAChosenIndexKeepsItsSkin) {
    StoreWindow::BuyPlayerSkin(Side::Nextbot, 12);
    StoreWindow::BuyPlayerSkin(Side::Nextbot, 4);
    StoreWindow::BuyPlayerSkin(Side::Nextbot, 12);  // granted twice: kept once
    StoreWindow::BuyPlayerSkin(Side::Human, 4);
    StoreWindow::BuyPlayerSkin(Side::None, 7);  // any other side is the nextbots'
    const auto& store = Saves::Data().Store;
    // Ids stand in the order of their first grant: 12, 4, the repeated 12 ignored, then 7. Id 4 is
    // in both lists because each side keeps its own.
    EXPECT_EQ(store.BoughtNextbotSkins.Skins, (std::vector<int>{12, 4, 7}));
    EXPECT_EQ(store.BoughtHumanSkins.Skins, std::vector<int>{4});
    // The menu's choice is an index into the bought list: a later purchase leaves it on its
    // skin, whose picture is the roster's face of that store id.
    Saves::NextbotSelectedSkin() = 1;
    Saves::Coins() = 100000;
    Store().Show(static_cast<int>(ItemType::Skins));
    Frame();
    // Skin 2 goes to the end, giving {12, 4, 7, 2}, so index 1 still means 4. Put at the front, it
    // would shift index 1 to 12 and change the player's chosen skin.
    Click("StoreSkin_2");
    const int chosen = store.BoughtNextbotSkins.Skins[Saves::NextbotSelectedSkin()];
    EXPECT_EQ(chosen, 4);
    // Here store id 4 is also position 4 in the roster, which is why the expected picture can be
    // taken by index.
    EXPECT_EQ(Config().GetPlayerSkin(Side::Nextbot, chosen), Config().Nextbots()[4].Preview);
}

TEST_F(StoreWindowTest, BuyingAllTakesTheWholePriceEvenForGoodsAlreadyOwned) {
    // Grants the full roster, including the cheapest skin that the tab doesn't list, so buy-all
    // finds nothing new to give.
    for (const auto& skin : Config().Nextbots())
        StoreWindow::BuyPlayerSkin(Side::Nextbot, skin.StoreId);
    Saves::Coins() = StoreWindow::kBuyAllPrice + 5;
    Store().Show(static_cast<int>(ItemType::Skins));
    Frame();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Click("BuyAllSkins");
    // Both streams are joined so that the count below doesn't depend on which of them the message
    // is written to.
    const std::string log =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Saves::Coins(), 5);
    // The size is unchanged: owned skins are not added a second time.
    EXPECT_EQ(Saves::Data().Store.BoughtNextbotSkins.Skins.size(), Config().Nextbots().size());
    std::size_t lines = 0;
    // Each search resumes one character past the last match, so no message is counted twice.
    for (auto at = log.find("User already have skin: "); at != std::string::npos;
         at = log.find("User already have skin: ", at + 1))
        ++lines;
    // One message per roster entry shows that buy-all goes through every skin, the unlisted one
    // too.
    EXPECT_EQ(lines, Config().Nextbots().size());

    // Short of the price: nothing bought, the gold tab.
    Saves::Coins() = StoreWindow::kBuyAllPrice - 1;
    Store().Show(static_cast<int>(ItemType::Weapon));
    Frame();
    Click("BuyAllWeapons");
    EXPECT_EQ(Store().CurrentTab(), 0);
    EXPECT_TRUE(Saves::Data().Store.BoughtWeapons.empty());

    Saves::Coins() = StoreWindow::kBuyAllPrice;
    // The refused attempt ended on the gold tab, so the weapon tab must be shown again before the
    // cell can be clicked.
    Store().Show(static_cast<int>(ItemType::Weapon));
    Frame();
    Click("BuyAllWeapons");
    EXPECT_EQ(Saves::Coins(), 0);
    EXPECT_EQ(Store().CurrentTab(), 1);
    // The count covers all store weapons, so buy-all also grants those without a category, whose
    // blank cells can't be bought singly.
    EXPECT_EQ(Saves::Data().Store.BoughtWeapons.size(), Config().GetStoreWeapons().size());
}

TEST_F(StoreWindowTest, BrowsingThePreviewStepsThroughUnownedWeaponsOfTheCategoryAndWraps) {
    // Collected in configuration order, which is the order browsing is expected to follow.
    std::vector<LootType> rifles;
    for (const auto& weapon : Config().GetStoreWeapons())
        if (weapon.Type == Category::Rifle) rifles.push_back(weapon.Weapon);
    // With two rifles, a step forward and a step back land on the same one and wrapping in the
    // wrong direction would pass. Three tell them apart.
    ASSERT_GE(rifles.size(), 3u);
    Store().Show(static_cast<int>(ItemType::Weapon));
    Store().ShowPreview(Weapon(rifles.back()));
    Store().ChangeSkinPreview(true);
    EXPECT_EQ(Store().LastWeaponPreview().Weapon, rifles.front()) << "past the last: the first";
    Store().ChangeSkinPreview(false);
    EXPECT_EQ(Store().LastWeaponPreview().Weapon, rifles.back()) << "before the first: the last";
    // Owned rifles are skipped; with one left, browsing shows it again.
    for (std::size_t i = 1; i < rifles.size(); ++i)
        Saves::Data().Store.BoughtWeapons.push_back({rifles[i], {1}});
    // Every rifle but the first is now owned, so a step either way has to come back to where it
    // began.
    Store().ShowPreview(Weapon(rifles.front()));
    for (const bool next : {true, false}) {
        Store().ChangeSkinPreview(next);
        EXPECT_EQ(Store().LastWeaponPreview().Weapon, rifles.front());
        // Showing the same weapon again must still leave a model under the root, not an empty
        // preview.
        EXPECT_EQ(Store().PreviewWeaponRoot()->ChildCount() > 0, true);
    }
}

TEST_F(StoreWindowTest, DraggingTurnsTheModelByTheFingersMovementAndLettingGoEndsIt) {
    Store().Show(static_cast<int>(ItemType::Weapon));
    Store().ShowPreview(Weapon(LootType::Weapon_6));
    Frame();
    // The screen rectangle read next depends on the layout, so it is brought up to date first. The
    // press must land inside the drag area or no rotation starts.
    scene.GetSystem<engine::UiSystem>()->RebuildLayouts();
    const engine::Vec2 at = Widget<engine::RectTransform>("PreviewDragArea").ScreenRect().Center() -
                            engine::Vec2(150, 0);
    engine::Input::PointerDown(0, at);
    Frame();
    ASSERT_TRUE(Store().Rotating());
    const float before = Store().PreviewYaw();
    // Ten pixels to the right on a screen 1920 wide make 10 * 4.8 = 48 degrees, and the yaw goes
    // down by that much.
    engine::Input::PointerMove(0, at + engine::Vec2(10.f, 0.f));
    Frame();
    // Speed: a quarter of a hundredth of the screen's width, degrees per pixel.
    EXPECT_NEAR(Store().PreviewYaw(), before - 10.f * 1920.f * 0.0025f, 0.01f);
    engine::Input::PointerUp(0, at + engine::Vec2(10.f, 0.f));
    Frame();
    Frame();
    EXPECT_FALSE(Store().Rotating());
    // Let go, the model turns slowly by itself.
    const float resting = Store().PreviewYaw();
    Frame();
    // The idle turn runs the same way, towards lower yaw, by less than one degree in a frame.
    EXPECT_LT(Store().PreviewYaw(), resting);
    EXPECT_GT(Store().PreviewYaw(), resting - 1.f);
}

TEST_F(StoreWindowTest, TheStoreStaysShutWhileTheFortuneWheelIsOpen) {
    engine::GameObject* wheel =
        scene.CreateObject("Wheel", &Interface::Instance()->GetGameObject());
    // The wheel counts as open through its place in the interface's windows and its active object.
    // Switching the object off below is enough to let the store open, with the slot still filled.
    Interface::Instance()->EditWindows().Roulette = wheel->AddComponent<WindowCore>();
    Store().Show(static_cast<int>(ItemType::Weapon));
    EXPECT_FALSE(Store().Opened());
    wheel->SetActive(false);
    Store().Show(static_cast<int>(ItemType::Weapon));
    EXPECT_TRUE(Store().Opened());
    Store().Back();
    EXPECT_FALSE(Store().Opened());
}

// Each save of the child is one purchase through the store; a kill at any moment leaves, after
// a relaunch, the gold and what it bought from one and the same purchase.
TEST_F(StoreWindowTest, APurchaseCutShortByAKillHappenedWholeOrNotAtAll) {
    constexpr int kGold = 1'000'000;
    Saves::Coins() = kGold;
    Saves::Save();
    // An SQLite connection must not be carried across a fork. The parent closes its own here and
    // at the end of each round, and the child opens a new one.
    engine::Prefs::Close();
    const std::string store = (install.dir / "prefs.sqlite").string();
    std::vector<std::pair<std::string, int>> goods;  // cell, price, in the order bought
    for (const auto& weapon : Config().GetStoreWeapons())
        if (weapon.Type != Category::None)
            goods.emplace_back("StoreWeapon_" + std::string(NameOf(weapon.Weapon)), weapon.Price);
    for (const auto& skin : Config().Nextbots())
        if (skin.Price > 0)
            goods.emplace_back("StoreSkin_" + std::to_string(skin.StoreId), skin.Price);
    // The rounds build on each other: each child starts from whatever the killed ones before it
    // had saved.
    for (int round = 0; round < 12; ++round) {
        // The child tells of each purchase saved; the kill comes a little after one to three
        // of them, however slow a loaded machine makes each.
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(saved[0]);
            engine::Prefs::Open(store);
            for (const auto& [cell, price] : goods) {
                const bool weapon = cell.starts_with("StoreWeapon_");
                Store().Show(static_cast<int>(weapon ? ItemType::Weapon : ItemType::Skins));
                Frame();
                engine::GameObject* item = Cell(cell);
                // A missing cell is treated as owned and skipped; the cheapest skin, which the tab
                // leaves out, ends up here.
                const bool owned =
                    !item || (weapon ? item->GetComponent<Weapon_StoreItem>()->Bought()
                                     : item->GetComponent<Skins_StoreItem>()->Bought());
                if (owned) continue;  // bought in an earlier round
                item->GetComponent<engine::Button>()->Press();
                if (weapon) Widget<engine::Button>("PreviewBuyButton").Press();
                // Save comes before the byte, so a byte in the pipe means that the purchase has
                // been through Save.
                Saves::Save();
                const char done = 1;
                if (write(saved[1], &done, 1) != 1) break;
            }
            // _exit skips the exit handlers and destructors inherited from the parent, so the
            // child can't run the test program's own shutdown.
            _exit(0);
        }
        // With its own write end open, the parent would never see the end of the pipe and would
        // block in read if the child stopped early.
        close(saved[1]);
        char done = 0;
        // Rounds 0, 1 and 2 wait for one, two and three purchases, then the pattern repeats.
        for (int i = 0; i <= round % 3; ++i)
            if (read(saved[0], &done, 1) != 1) break;
        // The product is taken before the remainder: round 4 gives 7108 % 6000 = 1108
        // microseconds. The spread moves the kill to different points of the next purchase.
        usleep(1777 * round % 6000);
        kill(child, SIGKILL);
        // Waits until the child is really gone, and its file locks with it, before the parent
        // opens the same store.
        waitpid(child, nullptr, 0);
        close(saved[0]);
        install.Relaunch();
        const auto& bought = Saves::Data().Store;
        int spent = 0;
        for (const auto& [cell, price] : goods) {
            const bool owned = cell.starts_with("StoreWeapon_")
                                   ? StoreWindow::IsWeaponBought(static_cast<LootType>(
                                         std::stoi(cell.substr(cell.rfind('_') + 1))))
                                   : std::find(bought.BoughtNextbotSkins.Skins.begin(),
                                               bought.BoughtNextbotSkins.Skins.end(),
                                               std::stoi(cell.substr(cell.rfind('_') + 1))) !=
                                         bought.BoughtNextbotSkins.Skins.end();
            spent += owned ? price : 0;
        }
        // Gold taken without the goods, or goods without the gold taken, breaks this sum. With one
        // item of 300 saved, exactly 999,700 must be left.
        EXPECT_EQ(Saves::Coins(), kGold - spent) << "round " << round;
        bought_ += spent > 0;
        engine::Prefs::Close();
    }
    engine::Prefs::Open(store);
    // Without this check the test would pass if no round had ever bought anything, since the
    // untouched gold also matches.
    EXPECT_GT(bought_, 0) << "no child lived to buy anything";
    std::cout << "rounds that had bought something: " << bought_ << " of 12, gold left "
              << Saves::Coins() << "\n";
}

}  // namespace
