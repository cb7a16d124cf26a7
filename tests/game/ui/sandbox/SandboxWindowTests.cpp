/*
 * Checks the sandbox's card window at two levels: the static Cards function on small hand-made
 * lists, and the window itself in a running round. The second part loads a map, starts a round and
 * lets simulated time pass, then clicks cards and looks for the result in the level's list of
 * nextbots. Time moves only through Seconds, so anything that needs a delay has to be waited for
 * by running frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/match/IPlayer.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/menu/MenuWindow.h"
#include "game/ui/sandbox/SandboxItem.h"
#include "game/ui/sandbox/SandboxWindow.h"
#include "tests/game/GameFixture.h"

namespace {

using Kind = Configuration::NextbotInfoPreset;

Kind Priced(const char* name, int price, bool topSkin = false, int storeId = 0) {
    Kind kind;
    kind.Name = name;
    kind.Price = price;
    kind.TopSkin = topSkin;
    kind.StoreId = storeId;
    return kind;
}

// Reduces kinds to their names, so that expected and actual cards are compared, and printed on
// failure, as plain strings.
std::vector<std::string> Names(const std::vector<Kind>& kinds) {
    std::vector<std::string> names;
    for (const Kind& kind : kinds) names.push_back(kind.Name);
    return names;
}

TEST(SandboxCards, AreSortedByPriceWithEqualPricesInTheirOrderAndTheCheapestLeftOut) {
    struct Case {
        std::vector<Kind> kinds;
        std::vector<std::string> cards;
    };
    // An empty list must stay empty, and a single kind is its own cheapest, so no card remains. In
    // the last case a stable sort gives First, Second, Y, X, and dropping the front leaves Second,
    // Y, X; an unstable sort could drop another of the three priced 10.
    const Case cases[] = {
        {{}, {}},
        {{Priced("A", 5)}, {}},
        {{Priced("C", 30), Priced("A", 10), Priced("B", 20)}, {"B", "C"}},
        // The two cheapest share a price: the first of them goes.
        {{Priced("X", 50), Priced("First", 10), Priced("Second", 10), Priced("Y", 10)},
         {"Second", "Y", "X"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(SandboxWindow::Cards(c.kinds)), c.cards);
}

// The whole game on the sandbox map, a round running.
class SandboxWindowTest : public ::testing::Test {
protected:
    // Declared before the scene, so it is set up first and outlives the scene on destruction.
    CleanInstall install;
    engine::Scene scene;
    std::string problem;

    void SetUp() override {
        ASSERT_NE(BuildMatchScene(scene, 5), nullptr);
        // The side is static state that stays set between tests, so it is chosen afresh before the
        // map loads.
        MenuWindow::SelectedPlayer = Configuration::PlayerType::Human;
        ASSERT_TRUE(MatchFlow::LoadMap(Configuration::MapType::Sandbox, problem)) << problem;
        Seconds(0.1f);
        ASSERT_TRUE(MatchFlow::StartRound(problem)) << problem;
        Seconds(11.f);
        ASSERT_NE(Window(), nullptr);
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none: 0.1 s gives 6.5, cut to 6 frames, and 11 s gives 660.
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) scene.Frame(1.f / 60.f);
    }
    static SandboxWindow* Window() { return SandboxWindow::Find(); }
    static Level& TheLevel() { return *LoadedLevel(); }
};

TEST_F(SandboxWindowTest, ShowsEveryKindButTheCheapestInRowsOfFive) {
    const auto& kinds = Configuration::Data()->Nextbots();
    Window()->Show();
    const auto items = Window()->Items();
    // One kind fewer than the roster, because the cheapest gets no card.
    ASSERT_EQ(items.size(), kinds.size() - 1);
    const auto cheapest = std::min_element(kinds.begin(), kinds.end(),
                                           [](auto& a, auto& b) { return a.Price < b.Price; });
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_NE(items[i]->Info().Name, cheapest->Name);
        if (i > 0) {
            EXPECT_LE(items[i - 1]->Info().Price, items[i]->Info().Price);
        }
        // Card i sits in row i / 5.
        const engine::GameObject* row = items[i]->GetGameObject().Parent();
        EXPECT_EQ(row->SiblingIndex(), static_cast<int>(i / SandboxWindow::kCardsPerRow));
        EXPECT_LE(row->ChildCount(), SandboxWindow::kCardsPerRow);
    }
    Window()->Hide();
    // A hidden window lists no cards, so Items has to be read again after the next Show.
    EXPECT_TRUE(Window()->Items().empty());
}

TEST_F(SandboxWindowTest, EveryPickSpawnsANextbotInFrontOfTheUserIntoTheLevelsList) {
    Window()->Show();
    // New nextbots are appended, so this old size is also the index of the first one spawned here.
    const std::size_t before = TheLevel().Nextbots.size();
    SandboxItem* card = Window()->Items().at(2);
    // The same card is used three times: a click neither uses it up nor ends the picking.
    for (int i = 0; i < 3; ++i) card->Click();
    ASSERT_EQ(TheLevel().Nextbots.size(), before + 3);
    const engine::Vec3 user = TheLevel().User()->RootObject().Position();
    for (std::size_t i = before; i < before + 3; ++i) {
        const Nextbot* nextbot = TheLevel().Nextbots[i].Get();
        ASSERT_NE(nextbot, nullptr);
        const engine::Vec3 at = nextbot->GetTransform().Position();
        EXPECT_LT(glm::length(at - user), 12.f);
    }
    // They hunt like the level's own: on the move after the nextbots' 5.5 s wait.
    std::vector<engine::Vec3> start;
    for (std::size_t i = before; i < before + 3; ++i)
        start.push_back(TheLevel().Nextbots[i]->GetTransform().Position());
    // Eight seconds leave about 2.5 s of movement after the wait, in which each must get more than
    // one unit from its start.
    Seconds(8.f);
    for (std::size_t i = before; i < before + 3; ++i)
        EXPECT_GT(
            glm::length(TheLevel().Nextbots[i]->GetTransform().Position() - start[i - before]),
            1.f);
}

TEST_F(SandboxWindowTest, ALockedCardShowsItsLockAndStillSpawns) {
    Window()->Show();
    // Kept in a local because the iterator found next points into it.
    auto items = Window()->Items();
    const auto locked = std::find_if(items.begin(), items.end(),
                                     [](const SandboxItem* item) { return item->Info().TopSkin; });
    ASSERT_NE(locked, items.end()) << "the shipped kinds have top skins";
    EXPECT_TRUE((*locked)->Locked());
    EXPECT_TRUE((*locked)->GetGameObject().Find("AdPanel")->ActiveSelf());
    // The count rises by two from here: one for the click, which leaves the card locked, and one
    // for Unlock, which spawns a nextbot by itself.
    const std::size_t before = TheLevel().Nextbots.size();
    (*locked)->Click();
    EXPECT_EQ(TheLevel().Nextbots.size(), before + 1);

    (*locked)->Unlock();
    EXPECT_FALSE((*locked)->Locked());
    EXPECT_FALSE((*locked)->GetGameObject().Find("AdPanel")->ActiveSelf());
    EXPECT_EQ(TheLevel().Nextbots.size(), before + 2);
    // The next map forgets what this match unlocked.
    ASSERT_TRUE(MatchFlow::LoadMap(Configuration::MapType::Sandbox, problem)) << problem;
    // Window() looks the window up again after the load instead of reusing an earlier pointer.
    // FirstShow is true once more although Show was called in the match before.
    EXPECT_TRUE(Window()->UnlockedAdItems().empty());
    EXPECT_TRUE(Window()->FirstShow());
    EXPECT_FALSE(Window()->Opened());
}

}  // namespace
