// The fortune wheel: where a spin stops, the odds that gives, the prize of each sector, and a
// paid spin through the window with its quest.
#include <algorithm>
#include <array>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/ui/menu/RouletteWindow.h"
#include "game/ui/menu/StoreWindow.h"
#include "tests/game/ui/menu/QuestsFixture.h"

namespace {

using Side = Configuration::PlayerType;
using RouletteTest = QuestsFixture;

// The expected sector is the step count modulo 8, except that remainder 7 goes to sector 0. So 60
// stops on 4 and 66 on 2, while 63, 71 and 79 all leave 7 and stop on 0, as 64 does by itself.
TEST(RouletteStop, AStepCountStopsOnItsSectorAndNeverOnSeven) {
    const std::array<std::pair<int, int>, 6> cases{
        {{60, 4}, {63, 0}, {64, 0}, {71, 0}, {79, 0}, {66, 2}}};
    for (const auto& [changes, sector] : cases)
        EXPECT_EQ(RouletteWindow::StopSector(changes, 8), sector) << changes;
    // Goes through the whole range a draw can give, so the blank sector is ruled out for each
    // possible spin and not just for the sample above.
    for (int changes = RouletteWindow::kFewestSteps; changes <= RouletteWindow::kMostSteps;
         ++changes)
        EXPECT_NE(RouletteWindow::StopSector(changes, 8), RouletteWindow::kBlankSector);
}

// The odds follow from 20 equally likely counts, 60 to 79. Remainders 0 to 3 come up twice each
// and 4 to 7 three times each. Sector 0 also takes the three counts of remainder 7, giving 5/20 =
// 0.25; sectors 1 to 3 get 2/20 and sectors 4 to 6 get 3/20.
TEST(RouletteStop, ManySeededSpinsLandWithTheWheelsOdds) {
    // A fixed seed makes the run repeatable, so the 0.01 tolerance cannot fail by chance from one
    // run to the next.
    engine::Random::Seed(2026);
    constexpr int kSpins = 40000;
    std::array<int, 8> landed{};
    // Both start outside the range of a draw, so the first spin replaces them.
    int fewest = 1000, most = 0;
    for (int i = 0; i < kSpins; ++i) {
        const int changes = RouletteWindow::DrawChanges();
        fewest = std::min(fewest, changes);
        most = std::max(most, changes);
        ++landed[RouletteWindow::StopSector(changes, 8)];
    }
    EXPECT_EQ(fewest, 60);
    EXPECT_EQ(most, 79);
    const std::array<double, 8> odds{0.25, 0.10, 0.10, 0.10, 0.15, 0.15, 0.15, 0.0};
    for (int sector = 0; sector < 8; ++sector)
        EXPECT_NEAR(static_cast<double>(landed[sector]) / kSpins, odds[sector], 0.01)
            << "sector " << sector;
    EXPECT_EQ(landed[7], 0);
}

// The curve starts at 1, ends at 0 and may stay level but not rise in between, so the wheel does
// not speed up again before it stops.
TEST(RouletteStop, TheSpeedCurveRunsFromFastToItsSlowestStep) {
    EXPECT_FLOAT_EQ(RouletteWindow::SpeedCurve(0.f), 1.f);
    EXPECT_FLOAT_EQ(RouletteWindow::SpeedCurve(1.f), 0.f);
    for (float t = 0.f; t < 1.f; t += 0.05f)
        EXPECT_GE(RouletteWindow::SpeedCurve(t), RouletteWindow::SpeedCurve(t + 0.05f)) << t;
}

// True only when one record has this weapon with exactly the default skin. A weapon owned with
// another skin, or with more than one, does not count here.
bool Owns(LootType weapon) {
    const auto& bought = Saves::Data().Store.BoughtWeapons;
    return std::any_of(bought.begin(), bought.end(), [weapon](const auto& record) {
        return record.Type == weapon &&
               record.Skins ==
                   std::vector{static_cast<int>(Configuration::StoreWeaponSkinType::Skin_0)};
    });
}

// GrantPrize returns the name of what it gave and an empty string when it gave nothing, which is
// how a prize already owned is told apart from a new one.
TEST_F(RouletteTest, EachSectorPaysItsPrizeAndAPrizeOwnedPaysNothing) {
    Launch();
    auto& store = Saves::Data().Store;
    EXPECT_EQ(RouletteWindow::GrantPrize(0), "Buzz SMG");
    EXPECT_TRUE(Owns(LootType::Weapon_11));
    EXPECT_EQ(RouletteWindow::GrantPrize(0), "");
    EXPECT_EQ(store.BoughtWeapons.size(), 1u);
    EXPECT_EQ(RouletteWindow::GrantPrize(2), "Pump Shotgun");
    EXPECT_TRUE(Owns(LootType::Weapon_16));

    RouletteWindow::GrantPrize(1);
    EXPECT_EQ(Saves::PlayerHumanKills(), 50);
    RouletteWindow::GrantPrize(5);
    EXPECT_EQ(Saves::PlayerNextbotKills(), 50);
    RouletteWindow::GrantPrize(6);
    EXPECT_EQ(Saves::Coins(), 200);

    // The nextbot prize is the first skin not yet owned: with 11 and 12 held, it is 13.
    store.BoughtNextbotSkins.Skins = {11, 12};
    EXPECT_NE(RouletteWindow::GrantPrize(3), "");
    EXPECT_EQ(store.BoughtNextbotSkins.Skins, (std::vector{11, 12, 13}));
    // The human search begins at index 3, so with 0 and 3 owned the wheel gives 4 and passes over
    // the missing 1 and 2.
    store.BoughtHumanSkins.Skins = {0, 3};
    RouletteWindow::GrantPrize(4);
    EXPECT_EQ(store.BoughtHumanSkins.Skins, (std::vector{0, 3, 4}));
    // Every human skin from index 3 on owned: nothing more to give.
    const int humanSkins =
        static_cast<int>(Configuration::Data()->GetPlayerSkins(Side::Human).size());
    // Skins 1 and 2 are still missing after this loop, so the empty result below also proves that
    // the wheel does not fall back to them.
    for (int j = 5; j < humanSkins; ++j) store.BoughtHumanSkins.Skins.push_back(j);
    const auto owned = store.BoughtHumanSkins.Skins;
    EXPECT_EQ(RouletteWindow::GrantPrize(4), "");
    EXPECT_EQ(store.BoughtHumanSkins.Skins, owned);

    const int coins = Saves::Coins();
    // Sector 7 is the blank one; 8 and -1 lie outside the wheel and must be harmless.
    for (int sector : {7, 8, -1}) EXPECT_EQ(RouletteWindow::GrantPrize(sector), "");
    EXPECT_EQ(Saves::Coins(), coins);
}

// Ownership is judged by weapon type alone. Weapon_16 is held only with Skin_2, yet sector 2 pays
// nothing and leaves that skin list as it was.
TEST_F(RouletteTest, APrizeTheStoreAlreadySoldIsNotListedTwiceAndOrderIsKept) {
    Launch();
    auto& store = Saves::Data().Store;
    const int skin2 = static_cast<int>(Configuration::StoreWeaponSkinType::Skin_2);
    store.BoughtWeapons = {{LootType::Weapon_16, {skin2}}, {LootType::Weapon_3, {0}}};
    const auto types = [&store] {
        std::vector<LootType> list;
        for (const auto& record : store.BoughtWeapons) list.push_back(record.Type);
        return list;
    };
    EXPECT_EQ(RouletteWindow::GrantPrize(2), "");
    EXPECT_EQ(types(), (std::vector{LootType::Weapon_16, LootType::Weapon_3}));
    EXPECT_EQ(store.BoughtWeapons.front().Skins, std::vector{skin2});
    EXPECT_EQ(RouletteWindow::GrantPrize(0), "Buzz SMG");
    EXPECT_EQ(types(), (std::vector{LootType::Weapon_16, LootType::Weapon_3, LootType::Weapon_11}));
    EXPECT_TRUE(StoreWindow::IsWeaponBought(LootType::Weapon_11));

    // Skins bought out of order stay in that order; the wheel's skin goes last.
    store.BoughtNextbotSkins.Skins = {12, 11, 14};
    // Although 14 is already owned, the search goes by index and finds the gap at 13.
    EXPECT_NE(RouletteWindow::GrantPrize(3), "");
    EXPECT_EQ(store.BoughtNextbotSkins.Skins, (std::vector{12, 11, 14, 13}));
}

TEST_F(RouletteTest, ASpinForExactlyTheCostRunsToItsPrizeWithTheWindowClosed) {
    Launch();
    RelaunchAt("2026-12-26T10:00:00Z");  // the day with the wheel's quest
    ASSERT_EQ(Window().Quests()[1].Id, "d02_spin_1");
    RouletteWindow& wheel = *RouletteWindow::Find();
    // One coin short keeps the button off. The balance is written directly to the save, so the
    // window is hidden and shown again to pick up the full price.
    Saves::Coins() = RouletteWindow::kPrice - 1;
    wheel.Show();
    auto& spin = *wheel.GetGameObject()
                      .Find("Backdrop/RoulettePanel/Side/ButtonsRoot/GoldSpinButton")
                      ->GetComponent<engine::Button>();
    EXPECT_FALSE(spin.IsInteractable());
    wheel.Hide();
    Saves::Coins() = RouletteWindow::kPrice;
    wheel.Show();
    ASSERT_TRUE(spin.Press());
    // The price is taken and the quest advanced at the press, not when the wheel stops.
    EXPECT_EQ(Saves::Coins(), 0);
    EXPECT_TRUE(wheel.Spinning());
    EXPECT_FALSE(spin.IsInteractable());
    EXPECT_EQ(QuestsWindow::GetTaskValue(1), 1);
    Frames(10);
    // Hiding early in the spin must neither stop it nor lose the prize, since the price is already
    // paid.
    wheel.Hide();
    Frames(60 * 12);
    EXPECT_FALSE(wheel.Spinning());
    ASSERT_GE(wheel.LastSector(), 0);
    EXPECT_LT(wheel.LastSector(), RouletteWindow::kBlankSector);
    EXPECT_EQ(wheel.LastSector(), wheel.Selected());
    EXPECT_EQ(wheel.LastPrize(), RouletteWindow::PrizeName(wheel.LastSector()));
    // The balance was 0 after paying, so it can only be the gold prize of sector 6 or still 0.
    EXPECT_EQ(Saves::Coins(), wheel.LastSector() == 6 ? RouletteWindow::kGoldPrize : 0);
    wheel.Show();
    EXPECT_FALSE(spin.IsInteractable());  // 200 gold at most: not enough for another
}

}  // namespace
