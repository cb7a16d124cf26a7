/*
 * Covers the main menu from the lobby to the start of a match: which map and level it names, what
 * Play starts, and how skins, weapons, side windows and social pages are chosen. The save is the
 * source of most of it. Tests write the campaign position or the purchases there, then show the
 * menu or open the player panel so that it reads them. Choices go back into the save and into the
 * menu's static selection, which the match takes over. The cycling rules and the address check are
 * static functions and are tested with tables.
 */
#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/data/MatchChoice.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/ui/Interface.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/match/LoadingWindow.h"
#include "game/ui/menu/MapItem.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"
#include "tests/game/ui/menu/MenuFixture.h"

namespace {

using MapType = Configuration::MapType;
using Side = Configuration::PlayerType;

// Runs no frame during SetUp, unlike MenuFixture, which leaves a test free to load a map before
// the scene's first frame.
class MenuWindowTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    std::string problem;

    void SetUp() override { ASSERT_NE(BuildMatchScene(scene, 7), nullptr); }
    static MenuWindow& Menu() { return *MenuWindow::Find(); }
    static std::string LoadedMapName() {
        return LoadedLevel() ? LoadedLevel()->GetGameObject().Name() : "";
    }
};

// Both sides go through the same scene in turn, so the second pass also shows that leaving a match
// brings back a menu that can start another.
TEST_F(MenuWindowTest, AFreshInstallShowsLevelOneAndPlaysBigCityForEitherSide) {
    for (const Side side : {Side::Nextbot, Side::Human}) {
        scene.Frame(1.f / 60.f);
        ASSERT_TRUE(Menu().Opened());
        EXPECT_EQ(Menu().LevelText(), "Level 1");
        EXPECT_TRUE(Map::Instance()->_lobbyObject->ActiveSelf());
        ASSERT_TRUE(Menu().Play(side, problem)) << problem;
        EXPECT_EQ(MenuWindow::SelectedMap, MapType::BigCity);
        EXPECT_NE(LoadedMapName().find("BigCity"), std::string::npos) << LoadedMapName();
        EXPECT_FALSE(Menu().Opened());
        EXPECT_TRUE(LoadingWindow::Find()->Opened());
        EXPECT_EQ(MenuWindow::SelectedPlayer, side);
        // Leaving while the loading window is still open is the point here: it has to close
        // together with the match, or it would cover the menu.
        ASSERT_TRUE(MatchFlow::LeaveMatch(problem)) << problem;
        EXPECT_TRUE(Menu().Opened());
        EXPECT_FALSE(LoadingWindow::Find()->Opened()) << "leaving must stop the loading";
    }
}

// The label is the saved level plus one, and the map is the location wrapped to the twelve maps,
// so location 12 is the first map again. The two values are independent, as location 11 with level
// 20 shows.
TEST_F(MenuWindowTest, TheMenuNamesTheCampaignsMapAndLevelFromTheSave) {
    const auto order = Configuration::MapsOrder();
    struct Case {
        int location;
        int level;
        MapType map;
        const char* label;
    };
    for (const Case& c : {Case{1, 1, order[1], "Level 2"}, Case{11, 20, order[11], "Level 21"},
                          Case{12, 0, order[0], "Level 1"}}) {
        Saves::Location() = c.location;
        Saves::Level() = c.level;
        // The save was changed behind the menu's back, and Show is what makes it read the values
        // again.
        Menu().Show();
        EXPECT_EQ(MenuWindow::SelectedMap, c.map) << c.location;
        EXPECT_EQ(Menu().LevelText(), c.label);
    }
}

// The menu opens itself in the first frame only if no map is loaded by then.
TEST_F(MenuWindowTest, AMapLoadedBeforeTheFirstFrameKeepsTheMenuAway) {
    ASSERT_TRUE(MatchFlow::LoadMap(MapType::Italy, problem)) << problem;
    scene.Frame(1.f / 60.f);
    EXPECT_FALSE(Menu().Opened());
}

}  // namespace

namespace {

using Loot::Type::None;
using Loot::Type::Weapon_15;
using Loot::Type::Weapon_6;
using Loot::Type::Weapon_9;

class MenuPanelsTest : public MenuFixture {};

// On a fresh install the selected card does not decide the map: Play puts BigCity back into
// SelectedMap although Italy's card is lit.
TEST_F(MenuPanelsTest, TheFirstMatchIsPlayedOnBigCityWhicheverMapCardIsSelected) {
    auto* italy = &Below(Menu(), "MapCard_Italy");
    italy->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(italy->GetComponent<MapItem>()->Selected());
    ASSERT_TRUE(Menu().Play(Side::Nextbot, problem)) << problem;
    EXPECT_EQ(MenuWindow::SelectedMap, Configuration::MapType::BigCity);
    ASSERT_NE(LoadedLevel(), nullptr);
    EXPECT_NE(LoadedLevel()->GetGameObject().Name().find("BigCity"), std::string::npos);
}

// The lit card is the map the lobby preview shows, wherever the campaign stands.
TEST_F(MenuPanelsTest, ShowingTheMenuSelectsTheCampaignsMapCardAndNoOther) {
    const auto cards = Menu().GetComponentsInChildren<MapItem>(true);
    ASSERT_EQ(cards.size(), Configuration::MapsOrder().size());
    for (const int location : {0, 1, 5, 11, 12}) {
        Saves::Location() = location;
        // Another card is lit first, so Show has to move the selection. At location 5 this is
        // already the right card and must stay lit.
        cards[5]->GetToggle()->SetIsOn(true);
        Menu().Show();
        // The same wrap as the campaign's: with twelve cards, location 12 lights card 0.
        const std::size_t shown = static_cast<std::size_t>(location) % cards.size();
        for (std::size_t i = 0; i < cards.size(); ++i)
            EXPECT_EQ(cards[i]->Selected(), i == shown)
                << NameOf(cards[i]->Map()) << " at location " << location;
        EXPECT_EQ(cards[shown]->Map(), MatchChoice::MenuMap());
    }
}

TEST_F(MenuPanelsTest, StartingAMatchRaisesTheUsageAndQuestEventsAndOpensTheLoading) {
    Saves::Location() = 3;
    std::vector<std::pair<int, Side>> starts;
    // The handler holds a reference to a local list, so it is unsubscribed before the test ends.
    // The event itself lives on.
    const int token = Analytics::OnLevelStart().Subscribe(
        [&starts](int location, Side side) { starts.emplace_back(location, side); });
    ASSERT_TRUE(Menu().Play(Side::Human, problem)) << problem;
    Analytics::OnLevelStart().Unsubscribe(token);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], std::make_pair(3, Side::Human));
    ASSERT_EQ(QuestCount(QuestType::StartMatch), 1);
    // Takes the payload of the last recorded event, so StartMatch must be the last one raised.
    // any_cast throws if the payload is not a Side.
    EXPECT_EQ(std::any_cast<Side>(quests.back().second), Side::Human);
    EXPECT_TRUE(LoadingWindow::Find()->Opened());
    EXPECT_FALSE(Menu().Opened());
}

// The index -1 stands for the default skin and 0 to count - 1 for the bought ones, a ring of count
// + 1 places. With three skins, forward from 2 gives -1 and back from -1 gives 2. An index beyond
// the list, such as 7, goes forward to the default and back to the last skin.
TEST_F(MenuPanelsTest, SkinsCycleThroughTheDefaultAndEveryBoughtSkin) {
    struct Case {
        int index, count;
        bool next;
        int expected;
    };
    for (const Case c : {Case{-1, 3, true, 0},
                         {0, 3, true, 1},
                         {2, 3, true, -1},
                         {-1, 3, false, 2},
                         {0, 3, false, -1},
                         {1, 3, false, 0},
                         {-1, 1, true, 0},
                         {0, 1, true, -1},
                         {7, 3, false, 2},
                         {7, 3, true, -1}})
        EXPECT_EQ(MenuWindow::StepSkin(c.index, c.count, c.next), c.expected)
            << c.index << " of " << c.count << (c.next ? " next" : " back");
}

// What is saved is the position in the list of bought skins and not the skin's own number. Four
// steps go from -1 through 0, 1 and 2 back to -1. One step back then gives position 2, which is
// skin 12.
TEST_F(MenuPanelsTest, FourStepsForwardFromTheDefaultReturnToItAndOneBackPicksTheThirdSkin) {
    Saves::Data().Store.BoughtNextbotSkins.Skins = {4, 9, 12};
    OpenPanel(Side::Nextbot);
    const Configuration& config = *Configuration::Data();
    EXPECT_EQ(Menu().ShownSkin(), config.GetDefaultPlayerSkin(Side::Nextbot));
    for (int step = 0; step < 4; ++step) Menu().ChangePlayerSkin(true);
    EXPECT_EQ(Saves::NextbotSelectedSkin(), -1);
    EXPECT_EQ(Menu().ShownSkin(), config.GetDefaultPlayerSkin(Side::Nextbot));
    Menu().ChangePlayerSkin(false);
    EXPECT_EQ(Saves::NextbotSelectedSkin(), 2);
    EXPECT_EQ(Menu().ShownSkin(), config.GetPlayerSkin(Side::Nextbot, 12));
    EXPECT_EQ(Saves::HumanSelectedSkin(), -1) << "the other side keeps its skin";
}

// With nothing bought the ring holds only the default, so a step in either direction ends where it
// began.
TEST_F(MenuPanelsTest, WithoutBoughtSkinsOrWeaponsTheArrowsDoNothing) {
    OpenPanel(Side::Human);
    Menu().ChangePlayerSkin(true);
    Menu().ChangeWeapon(true);
    Menu().ChangeWeapon(false);
    EXPECT_EQ(Saves::HumanSelectedSkin(), -1);
    EXPECT_EQ(Saves::PlayerSelectedWeapon(), static_cast<int>(None));
    EXPECT_EQ(Menu().ShownWeapon(), Configuration::Data()->EmptyWeaponIcon());
}

// The ring is None, Weapon_15, Weapon_6 and then None again. The order is that of the purchases
// and not of the weapon numbers.
TEST_F(MenuPanelsTest, WeaponsCycleThroughNoneAndTheBoughtOnesInPurchaseOrder) {
    const std::vector<Loot::Type> bought{Weapon_15, Weapon_6};
    struct Case {
        Loot::Type current;
        bool next;
        Loot::Type expected;
    };
    for (const Case c : {Case{None, true, Weapon_15},
                         {Weapon_15, true, Weapon_6},
                         {Weapon_6, true, None},
                         {None, false, Weapon_6},
                         {Weapon_15, false, None},
                         // A saved weapon no longer bought: forward to None, back to the last.
                         {Weapon_9, true, None},
                         {Weapon_9, false, Weapon_6}})
        EXPECT_EQ(MenuWindow::StepWeapon(bought, c.current, c.next), c.expected)
            << NameOf(c.current) << (c.next ? " next" : " back");
}

// One step back from None lands on the last purchase, Weapon_6. It has to reach both the save and
// the static SelectedWeapon.
TEST_F(MenuPanelsTest, ChangingTheWeaponSavesItAndHandsItToTheNextMatch) {
    Saves::Data().Store.BoughtWeapons = {{Weapon_15, {}}, {Weapon_6, {}}};
    OpenPanel(Side::Human);
    Menu().ChangeWeapon(false);
    EXPECT_EQ(Saves::PlayerSelectedWeapon(), static_cast<int>(Weapon_6));
    EXPECT_EQ(MenuWindow::SelectedWeapon, Weapon_6);
    EXPECT_EQ(Menu().ShownWeapon(), Configuration::Data()->GetStoreWeapon(Weapon_6).Icon);
}

// A plain window takes the quests slot, so the test sees only whether the menu opens it. The
// second opening is for the other side, which shows that the first time is counted once for both
// sides together.
TEST_F(MenuPanelsTest, TheQuestsOpenByThemselvesOnlyTheFirstTimeThePlayerPanelOpens) {
    WindowCore& quests = StandIn(&Interface::WindowsPreset::Quests);
    OpenPanel(Side::Human);
    EXPECT_TRUE(Menu().PlayerPanelOpened());
    EXPECT_FALSE(Menu().LobbyPanelOpened());
    EXPECT_TRUE(quests.Opened());
    quests.Hide();
    Menu().OpenLobbyPanel();
    OpenPanel(Side::Nextbot);
    EXPECT_FALSE(quests.Opened());
}

TEST_F(MenuPanelsTest, AButtonWhoseWindowIsNotBuiltStaysDisabledUntilItIs) {
    auto& store = *Below(Menu(), "StoreButton").GetComponent<engine::Button>();
    Frames(1);
    if (Interface::Instance()->Windows().Store) GTEST_SKIP() << "the store is built";
    EXPECT_FALSE(store.IsInteractable());
    WindowCore& window = StandIn(&Interface::WindowsPreset::Store);
    Frames(1);
    EXPECT_TRUE(store.Press());
    EXPECT_TRUE(window.Opened());
}

// The wheel is closed through its own Hide and not through the menu, and the panels must still
// come back.
TEST_F(MenuPanelsTest, TheWheelPutsTheMenusPanelsAsideWhileTheStoreAndWheelBringThemBack) {
    WindowCore& wheel = *Interface::Instance()->Windows().Roulette;
    Menu().ShowRoulette();
    EXPECT_TRUE(wheel.Opened());
    EXPECT_FALSE(Below(Menu(), "PanelsRoot").ActiveSelf());
    wheel.Hide();
    EXPECT_TRUE(Below(Menu(), "PanelsRoot").ActiveSelf());
}

}  // namespace

// A stored address replaces the fallback only if it begins with https, names a host and has no
// spaces. One that fails is refused and not replaced by the fallback, which serves only when
// nothing is stored.
TEST_F(MenuPanelsTest, ASocialPageIsOpenedOnlyOverHttps) {
    const char* key = "youtube_url";
    const std::string fallback = "https://nextbots-game.example/youtube";
    const std::pair<const char*, std::string> cases[] = {
        {"https://video.example/channel", "https://video.example/channel"},
        {"http://video.example/channel", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"https://", ""},
        {"https://video.example/a page", ""},
        {"", ""},
    };
    // This has to come before the loop, because the key counts as unset only until the first
    // SetString.
    EXPECT_EQ(MenuWindow::SocialAddress(key, fallback), fallback) << "unset: the studio's page";
    for (const auto& [stored, opened] : cases) {
        engine::Prefs::SetString(key, stored);
        EXPECT_EQ(MenuWindow::SocialAddress(key, fallback), opened) << stored;
    }
}

// Press still returns true, as the button itself works. The refusal shows in the missing quest
// event, which must not reward a page that was never opened.
TEST_F(MenuPanelsTest, ASocialButtonWhosePageIsRefusedDoesNothing) {
    for (const char* key : {"youtube_url", "diskord_url", "instagram_url"})
        engine::Prefs::SetString(key, "http://plain.example/page");
    for (const char* button : {"YouTubeButton", "DiskordButton", "InstagramButton"})
        EXPECT_TRUE(Below(Menu(), button).GetComponent<engine::Button>()->Press()) << button;
    EXPECT_EQ(QuestCount(QuestType::SubcribeSocial), 0);
}
