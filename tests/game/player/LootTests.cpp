// The loot of a map: what the manager places for each side, the touch rules for the user, the
// computer humans and the ridden board, the quest event, and the board itself.
#include <any>
#include <cmath>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/match/Human.h"
#include "game/match/Loot.h"
#include "game/match/LootManager.h"
#include "game/match/Nextbot.h"
#include "game/player/Hoverboard.h"
#include "game/player/PlayerJoystick.h"
#include "game/tools/Actions.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

// Skips pickups that are listed but inactive in the hierarchy. Comparing this count with the size
// of the manager's own lists shows whether the two agree.
int CountOf(const LootManager& manager, Loot::Type type) {
    int count = 0;
    for (const auto& [loot, list] : manager.AllLoot())
        if (loot->MyType() == type && loot->GetGameObject().ActiveInHierarchy()) ++count;
    return count;
}

// The three car kinds are added up because the tests fix the total and not how it divides among
// the kinds.
int CarsOf(const LootManager& manager) {
    return CountOf(manager, Loot::Type::Car_0) + CountOf(manager, Loot::Type::Car_1) +
           CountOf(manager, Loot::Type::Car_2);
}

// The player's field with its loot area off to the side, 25 m from the user and the humans,
// so nobody walks into a pickup while a test counts them.
class LootField : public PlayerField {
protected:
    // Hides PlayerField::Load, which is not virtual, so tests on this fixture get this map. The
    // floor box is centred at y -0.5 and is 1 high, which puts its top at y 0. The loot area is 16
    // wide around x -28, so it runs from x -36 to -20, with the loot manager at its centre.
    void Load(Configuration::PlayerType side) {
        MatchChoice::SelectedPlayer = side;
        const nlohmann::json map = {
            {"boxes", {{{"p", {0, -0.5, 0}}, {"s", {80, 1, 80}}}}},
            {"areas",
             {{{"p", {0, 0.3, 0}}, {"s", {78, 1.2, 78}}},
              {{"p", {-28, 0.3, 0}}, {"s", {16, 1.2, 16}}, {"area", "Loot"}}}},
            {"level",
             {{"_nextbotsSpawnCount", 1}, {"_nextbotsAgentType", 1}, {"_spawnerRadius", 8}}},
            {"playersSpawnCenter", {0, 0, 0}},
            {"lootManager", {-28, 0, 0}},
            {"humansZone", {{"p", {0, 0.5, -30}}, {"s", {8, 1, 2}}}},
            {"nextbotsZone", {{"p", {30, 0, -30}}, {"s", {0, 0, 0}}}},
            {"playerSpawn", {{"p", {0, 0.05, 20}}}},
        };
        const std::string text = map.dump();
        // The builder keeps its own copy of the text, because the template stays registered after
        // this function and its locals are gone.
        engine::Resources::RegisterTemplate(
            "Fixtures/Map_LootField", [text](engine::GameObject& root) {
                MapLoader::BuildMap(root, text, "Fixtures/Map_LootField.json");
            });
        Map::Instance()->ShowLobby(false);
        engine::Resources::Instantiate("Fixtures/Map_LootField", &Map::Instance()->GetGameObject());
        Frames(2);
        level = Map::Instance()->CurrentLevel.Get();
        ASSERT_NE(level, nullptr);
        user = dynamic_cast<Player*>(level->User());
        ASSERT_NE(user, nullptr);
    }
    void TearDown() override {
        // The handler is static and a test may set one that captures a local vector by reference.
        // Left in place, it would write to a dead variable when a later test reports a quest.
        Actions::Quests::OnTaskComplete = nullptr;
        PlayerField::TearDown();
    }
    LootManager& Manager() {
        LootManager* manager = level->GetComponentInChildren<LootManager>();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    engine::Collider& UserCollider() { return *user->GetComponent<engine::CharacterController>(); }
    // Takes the first entry of the type in the manager's order. Unlike CountOf it does not ask
    // whether the pickup is active.
    Loot& First(Loot::Type type) {
        for (const auto& [loot, list] : Manager().AllLoot())
            if (loot->MyType() == type) return *loot;
        ADD_FAILURE() << "no " << NameOf(type);
        // The failure is already recorded. Spawning a pickup of the wanted type gives the caller a
        // valid reference, so the test can run to its end.
        return *Manager().SpawnLoot(type, {});
    }
};

TEST_F(LootField, EachSideFindsSixRefillsThirteenCoinsAGoldBarAndOnlyAHumanFindsFourCars) {
    // Both sides share the numbers for refills, coins and the gold bar, so only the cars differ
    // between the cases.
    const struct {
        Configuration::PlayerType side;
        int cars;
    } cases[] = {{Configuration::PlayerType::Human, 4}, {Configuration::PlayerType::Nextbot, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.side));
        Load(c.side);
        Frames(3);
        EXPECT_EQ(CountOf(Manager(), Loot::Type::Jump), 6);
        EXPECT_EQ(Manager().Jumps().size(), 6u);
        EXPECT_EQ(CountOf(Manager(), Loot::Type::Coin), 13);
        EXPECT_EQ(CountOf(Manager(), Loot::Type::GoldBar), 1);
        EXPECT_EQ(CarsOf(Manager()), c.cars);
        EXPECT_EQ(static_cast<int>(Manager().Cars().size()), c.cars);
        // The same test loads a second map, so the first is destroyed and given a frame to go
        // before the next Load.
        Map::Instance()->DestroyMap();
        Frames(1);
    }
}

TEST_F(LootField, ATakenRefillIsReplacedWithinAFrameAndTheCountNeverPassesSix) {
    Load(Configuration::PlayerType::Human);
    StartRound();
    Frames(3);
    // Starting from zero makes any refill show as a gain.
    user->JumpTime = 0.f;
    Loot& refill = First(Loot::Type::Jump);
    refill.OnTriggerEnter(UserCollider());
    EXPECT_GT(user->JumpTime, 0.f);
    // No frame has run since the touch, so the list is one short. The manager refills it on the
    // next frame.
    EXPECT_EQ(Manager().Jumps().size(), 5u);
    // The first pass already demands six again. The other 119 frames would catch a manager that
    // keeps adding refills once the gap is filled.
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_LE(Manager().Jumps().size(), 6u);
        ASSERT_EQ(Manager().Jumps().size(), 6u) << "frame " << frame;
    }
    EXPECT_EQ(CountOf(Manager(), Loot::Type::Jump), 6);
}

TEST_F(LootField, AComputerHumanTakesCoinsForNothingButTheQuestEventIsReported) {
    Load(Configuration::PlayerType::Human);
    StartRound();
    Frames(3);
    std::vector<Loot::Type> reported;
    Actions::Quests::OnTaskComplete = [&reported](QuestType type, std::any value) {
        // The type is tested before the cast, since std::any_cast throws when the value holds
        // something else and other quests may report other values.
        if (type == QuestType::PickUpWeapon) reported.push_back(std::any_cast<Loot::Type>(value));
    };
    Human& human = *level->Humans.front();
    engine::Collider& body = *human.GetComponent<engine::Collider>();
    const int gold = Saves::Coins();
    // The touch rule is called directly with the human's collider, so the human need not walk to
    // the loot area.
    First(Loot::Type::Coin).OnTriggerEnter(body);
    First(Loot::Type::GoldBar).OnTriggerEnter(body);
    Frames(1);
    // One coin fewer than the 13 placed, and no gold bar. Unlike a refill, neither is replaced by
    // the next frame.
    EXPECT_EQ(CountOf(Manager(), Loot::Type::Coin), 12);
    EXPECT_EQ(CountOf(Manager(), Loot::Type::GoldBar), 0);
    EXPECT_EQ(Saves::Coins(), gold);
    EXPECT_EQ(user->UserData.Coins, 0);
    // The reports come in the order of the touches, one for each pickup, although the human gains
    // nothing from them.
    EXPECT_EQ(reported, (std::vector{Loot::Type::Coin, Loot::Type::GoldBar}));
    // A car is not for a computer human.
    Loot& car = **Manager().Cars().begin();
    car.OnTriggerEnter(body);
    Frames(1);
    EXPECT_EQ(CarsOf(Manager()), 4);
}

TEST_F(LootField, AnAdPickupIsNeverTakenAndNothingIsTakenWhileTheControlsAreOff) {
    Load(Configuration::PlayerType::Human);
    StartRound();
    Frames(3);
    // The extra coin is a child of the manager and is counted with its 13, which gives the 14
    // expected below.
    engine::GameObject* object = scene.CreateObject("AdCoin", &Manager().GetGameObject());
    auto* ad = object->AddComponent<Loot>(Loot::Type::Coin, true);
    const int gold = Saves::Coins();
    ad->OnTriggerEnter(UserCollider());
    Loot& coin = First(Loot::Type::Coin);
    // The coin touched here is an ordinary one, so only the switched-off controls can be the
    // reason it stays.
    PlayerJoystick::Instance()->Interactive = false;
    coin.OnTriggerEnter(UserCollider());
    Frames(1);
    EXPECT_TRUE(ad != nullptr && object->ActiveInHierarchy());
    EXPECT_EQ(CountOf(Manager(), Loot::Type::Coin), 14);
    EXPECT_EQ(Saves::Coins(), gold);
    PlayerJoystick::Instance()->Interactive = true;
    // With the controls on again the same kind of touch pays one coin, which shows that the switch
    // alone held it back.
    First(Loot::Type::Coin).OnTriggerEnter(UserCollider());
    EXPECT_EQ(Saves::Coins(), gold + 1);
    EXPECT_EQ(user->UserData.Coins, 1);
}

TEST_F(LootField, APickupOfAWeaponKindVanishesAsItIsMade) {
    Load(Configuration::PlayerType::Human);
    Frames(1);
    // A Ref tests false once its object has been destroyed, so it can be kept across the frame
    // where a plain reference would dangle. The coin serves as the control: it survives the same
    // frame.
    engine::Ref<Loot> weapon = Manager().SpawnLoot(Loot::Type::Weapon_3, {0.f, 0.f, 5.f});
    engine::Ref<Loot> coin = Manager().SpawnLoot(Loot::Type::Coin, {0.f, 0.f, 6.f});
    Frames(1);
    EXPECT_FALSE(weapon);
    EXPECT_TRUE(coin);
}

TEST_F(LootField, TheRiddenBoardCollectsCoinsButNotRefills) {
    Load(Configuration::PlayerType::Human);
    StartRound();
    Frames(3);
    Loot& car = **Manager().Cars().begin();
    // Touching a car as the user only offers the button and remembers the car. Mounting happens in
    // PlayerCarIn.
    car.OnTriggerEnter(UserCollider());
    EXPECT_TRUE(Window().CarInButtonShown());
    EXPECT_EQ(Window().CarAtHand(), &car);
    Window().PlayerCarIn();
    Frames(1);
    ASSERT_NE(Window().RiddenCar(), nullptr);
    EXPECT_FALSE(user->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Window().CarInButtonShown());
    // The ridden board no longer counts as a pickup, so three of the four cars are left.
    EXPECT_EQ(CarsOf(Manager()), 3);
    engine::Collider& board = *Window().RiddenCar()->GetComponent<engine::Collider>();
    EXPECT_TRUE(board.GetGameObject().CompareTag("Car"));
    const int gold = Saves::Coins();
    First(Loot::Type::Coin).OnTriggerEnter(board);
    First(Loot::Type::GoldBar).OnTriggerEnter(board);
    // Cleared so that a refill taken by the board would show in the check further down.
    user->JumpTime = 0.f;
    First(Loot::Type::Jump).OnTriggerEnter(board);
    Frames(1);
    // One for the coin and ten for the gold bar make 11.
    EXPECT_EQ(Saves::Coins(), gold + 11);
    EXPECT_EQ(CountOf(Manager(), Loot::Type::Coin), 12);
    EXPECT_EQ(CountOf(Manager(), Loot::Type::Jump), 6);
    // This is the telling check. A taken refill would be replaced within a frame, so a count of
    // six alone could not show that it was left lying.
    EXPECT_EQ(user->JumpTime, 0.f);
    // Getting off puts the player at the board and the board back as a pickup.
    const engine::Vec3 at = Window().RiddenCar()->GetTransform().Position();
    // The board's position was copied beforehand, because RiddenCar() is null once the player has
    // got off.
    Window().PlayerCarOut();
    Frames(1);
    EXPECT_EQ(Window().RiddenCar(), nullptr);
    EXPECT_TRUE(user->GetGameObject().ActiveSelf());
    EXPECT_LT(glm::distance(user->GetTransform().Position(), at), 0.5f);
    EXPECT_EQ(CarsOf(Manager()), 4);
}

TEST_F(LootField, MountingAfterTheBoardIsGoneOnlyHidesTheButton) {
    Load(Configuration::PlayerType::Human);
    StartRound();
    Frames(3);
    Loot& car = **Manager().Cars().begin();
    car.OnTriggerEnter(UserCollider());
    // The car goes after the button has appeared, and the frame lets the destruction finish. The
    // button stays up, so the press that follows finds no car behind it.
    engine::Destroy(&car.GetGameObject());
    Frames(1);
    ASSERT_TRUE(Window().CarInButtonShown());
    Window().PlayerCarIn();
    EXPECT_FALSE(Window().CarInButtonShown());
    EXPECT_EQ(Window().RiddenCar(), nullptr);
    EXPECT_TRUE(user->GetGameObject().ActiveSelf());
}

TEST_F(LootField, ANextbotTouchingTheBoardKillsTheRiderOnFoot) {
    Load(Configuration::PlayerType::Human);
    StartRound();
    Seconds(10.5f);
    // Invulnerability is ended by hand so that the damage below can kill.
    user->EndInvulnerability();
    (**Manager().Cars().begin()).OnTriggerEnter(UserCollider());
    Window().PlayerCarIn();
    Frames(1);
    ASSERT_NE(Window().RiddenCar(), nullptr);
    // The damage goes to the user, whose own object is inactive while riding. The hit has to end
    // the ride and bring the player back on foot as well as kill.
    user->GetDamage(100.f, level->Nextbots.front().Get());
    Frames(1);
    EXPECT_EQ(Window().RiddenCar(), nullptr);
    EXPECT_TRUE(user->GetGameObject().ActiveSelf());
    EXPECT_TRUE(user->IsDead());
}

TEST_F(LootField, ForceClearPlacesEverythingAgainATenthOfASecondLater) {
    Load(Configuration::PlayerType::Human);
    Frames(3);
    Manager().ForceClear();
    // One frame is much shorter than the tenth of a second, so the lists must still be empty here.
    // The 0.2 seconds that follow go well past it.
    Frames(1);
    EXPECT_EQ(Manager().AllLoot().size(), 0u);
    Seconds(0.2f);
    EXPECT_EQ(CountOf(Manager(), Loot::Type::Jump), 6);
    EXPECT_EQ(CountOf(Manager(), Loot::Type::Coin), 13);
    EXPECT_EQ(CarsOf(Manager()), 4);
}

// A map whose loot area lies wholly under a no-loot volume: cars and refills never find a
// spot, and the cars give up with a line in the log instead of holding a frame.
TEST(LootWithoutFreeSpots, CarPlacementGivesUpAfterItsTriesAndSaysHowManyItPlaced) {
    // The no-loot volume is 200 by 200 around the origin and the loot area 78 by 78, so no spot
    // tried can be free.
    CleanInstall install;
    engine::Scene scene;
    ASSERT_NE(BuildMatchScene(scene, 5), nullptr);
    MatchChoice::SelectedPlayer = Configuration::PlayerType::Human;
    const nlohmann::json map = {
        {"boxes", {{{"p", {0, -0.5, 0}}, {"s", {80, 1, 80}}}}},
        {"areas", {{{"p", {0, 0.3, 0}}, {"s", {78, 1.2, 78}}, {"area", "Loot"}}}},
        {"noLoot", {{{"p", {0, 0, 0}}, {"s", {200, 4, 200}}}}},
        {"level", {{"_nextbotsSpawnCount", 1}}},
        {"playersSpawnCenter", {0, 0, 0}},
        {"humansZone", {{"p", {0, 0.5, -30}}, {"s", {8, 1, 2}}}},
        {"nextbotsZone", {{"p", {30, 0, -30}}, {"s", {0, 0, 0}}}},
        {"playerSpawn", {{"p", {0, 0.05, 20}}}},
    };
    const std::string text = map.dump();
    engine::Resources::RegisterTemplate("Fixtures/Map_Blocked", [text](engine::GameObject& root) {
        MapLoader::BuildMap(root, text, "Fixtures/Map_Blocked.json");
    });
    Map::Instance()->ShowLobby(false);
    // Capturing starts before the map exists and ends after the last frame, so the line is caught
    // whichever frame writes it.
    testing::internal::CaptureStderr();
    engine::Resources::Instantiate("Fixtures/Map_Blocked", &Map::Instance()->GetGameObject());
    // The tries are spread over frames. The quotient is the number of frames they need, and three
    // more cover the rounding down and the start.
    const int frames = LootManager::kCarTries / LootManager::kCarTriesPerFrame + 3;
    for (int i = 0; i < frames; ++i) scene.Frame(1.f / 60.f);
    const std::string log = testing::internal::GetCapturedStderr();
    const LootManager* manager = LootManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->Cars().empty());
    EXPECT_TRUE(manager->Jumps().empty());
    // The text is spelled out, so a change to the number of tries or to the wording of the log
    // line has to be made here too.
    EXPECT_NE(log.find("after 200 tries; 0 of 4 placed"), std::string::npos) << log;
    // Coins and the gold bar take no free-spot test.
    EXPECT_EQ(CountOf(*manager, Loot::Type::Coin), 13);
}

class BoardField : public LootField {
protected:
    Hoverboard* board = nullptr;
    // Mounts the way a user does, by touch and then button, and has to come first in a test
    // because board is null until then.
    void Ride() {
        Load(Configuration::PlayerType::Human);
        StartRound();
        Frames(3);
        (**Manager().Cars().begin()).OnTriggerEnter(UserCollider());
        Window().PlayerCarIn();
        Frames(5);  // settled on the floor
        board = Window().RiddenCar();
        ASSERT_NE(board, nullptr);
    }
};

TEST_F(BoardField, SidewaysInputBarelySlidesTheBoardButTurnsIt) {
    Ride();
    const engine::Vec3 start = board->GetTransform().Position();
    const engine::Vec3 forward = board->GetTransform().Forward();
    engine::Input::SetAxis("Horizontal", 1.f);
    Frames(6);  // 0.1 s
    engine::Input::SetAxis("Horizontal", 0.f);
    const engine::Vec3 moved = board->GetTransform().Position() - start;
    // Only x and z are measured, so any settling in height does not count as sliding.
    EXPECT_LT(glm::length(glm::vec2(moved.x, moved.z)), 0.06f);
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN, so it is clamped first.
    const float turned = glm::degrees(
        std::acos(std::clamp(glm::dot(forward, board->GetTransform().Forward()), -1.f, 1.f)));
    EXPECT_NEAR(turned, 30.f, 1.5f);  // 300 degrees a second for a tenth of a second
    // Forward input drives it at 20 m/s.
    const engine::Vec3 before = board->GetTransform().Position();
    engine::Input::SetAxis("Vertical", 1.f);
    Frames(6);
    engine::Input::SetAxis("Vertical", 0.f);
    const engine::Vec3 driven = board->GetTransform().Position() - before;
    // At 20 m/s a tenth of a second covers 2 m, and the tolerance is a tenth of that.
    EXPECT_NEAR(glm::length(glm::vec2(driven.x, driven.z)), 2.f, 0.2f);
}

TEST_F(BoardField, OffAnEdgeTheBoardSinksAtAConstantSpeed) {
    Ride();
    board->GetTransform().SetPosition({0.f, 30.f, 0.f});
    Frames(2);
    // With gravity at 9.81 this is 0.4 * 9.81 / 60, about 0.065 m a frame. The 32 frames then sink
    // the board some 2 m, so from a height of 30 it never reaches the floor.
    const float expected =
        0.4f * std::abs(engine::Physics::World()->Gravity().y) / 60.f;  // per frame
    float last = board->GetTransform().Position().y;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const float y = board->GetTransform().Position().y;
        // Each frame is checked against the one before instead of the total, so a board that
        // speeds up as it falls would fail.
        ASSERT_NEAR(last - y, expected, expected * 0.05f) << "frame " << frame;
        last = y;
    }
}

TEST_F(BoardField, TheCameraRecentresOnceTheLookZoneIsReleased) {
    Ride();
    engine::Transform& target = *board->LookTarget();
    target.SetLocalEulerAngles({0.f, 90.f, 0.f});
    Frames(12);  // 0.2 s at 250 degrees a second
    // 250 degrees a second for 0.2 s takes off 50 of the 90 degrees, leaving 40. Those need
    // another 0.16 s, well within the half second that follows.
    EXPECT_NEAR(target.LocalEulerAngles().y, 40.f, 2.f);
    Seconds(0.5f);
    const float yaw = target.LocalEulerAngles().y;
    // The yaw may come back just under 360, so the shorter way round is taken: 359.8 counts as 0.2
    // degrees off centre.
    EXPECT_LT(std::min(yaw, 360.f - yaw), 0.5f);
}

// The desktop's captured mouse never lifts: a still mouse lets the camera recentre.
TEST_F(BoardField, WithTheMouseHeldTheCameraRecentresOnceTheMouseRestsAMoment) {
    Ride();
    engine::Screen::SetCursorCaptured(true);
    engine::Transform& target = *board->LookTarget();
    for (int frame = 0; frame < 10; ++frame) {
        engine::Input::MouseMotion({12.f, 0.f});
        Frames(1);
    }
    const float turned = target.LocalEulerAngles().y;
    EXPECT_GT(std::min(turned, 360.f - turned), 2.f) << "the mouse turns the camera";
    // This rest is too short to start the recentring, so the yaw must not have moved at all. The
    // full second after it is long enough.
    Frames(20);  // a third of a second at rest: still looking
    EXPECT_NEAR(target.LocalEulerAngles().y, turned, 1e-3f);
    Seconds(1.f);
    const float yaw = target.LocalEulerAngles().y;
    EXPECT_LT(std::min(yaw, 360.f - yaw), 0.5f);
    // The capture is set through a static call and TearDown does not undo it, so it is released
    // here before the next test.
    engine::Screen::SetCursorCaptured(false);
}

}  // namespace
