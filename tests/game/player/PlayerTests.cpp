/*
 * Checks the player character's rules by driving a loaded match in simulated time: damage, run
 * energy, jetpack fuel, weapon pickups, reloads, loot and kills. Each test loads a map for the
 * human or the nextbot side through the fixture, moves the clock with Seconds, Frames or RunUntil,
 * then reads what the user, its hands and the window show. Times that follow StartRound include a
 * countdown of ten seconds. Menu choices live outside the scene, so a test that sets one clears it
 * before it ends.
 */
#include <glm/geometric.hpp>

#include "engine/physics/CharacterController.h"
#include "game/match/Human.h"
#include "game/player/LookZone.h"
#include "game/player/MenuOffers.h"
#include "game/player/PlayerJoystick.h"
#include "game/player/ScreenEffects.h"
#include "kit/services/GameModeService.h"
#include "kit/ui/ImageWeapon.h"
#include "kit/weapons/InventoryBehaviour.h"
#include "kit/weapons/WeaponBehaviour.h"
#include "tests/game/player/PlayerFixture.h"

using engine::Input;
using engine::Vec2;
using Side = Configuration::PlayerType;

namespace {

// A participant that only keeps score, to stand for the attacker.
class Attacker : public engine::Component, public IPlayer {
public:
    engine::Transform& RootObject() override { return GetTransform(); }
    // The remaining overrides do nothing, so hits, loot and death leave the attacker as it was.
    void Death() override {}
    void GetDamage(float, IPlayer*) override {}
    void PickUpLoot(Loot::Type) override {}
};

}  // namespace

// Puts a human user and a scoring attacker into a round that has just started, so times in these
// tests count from the start of the countdown.
class PlayerDamage : public PlayerField {
protected:
    Attacker* attacker = nullptr;
    void SetUp() override {
        PlayerField::SetUp();
        Load(Side::Human);
        attacker = scene.CreateObject("Attacker")->AddComponent<Attacker>();
        StartRound();
    }
};

TEST_F(PlayerDamage, NothingHurtsThroughTheCountdownNorForPlayerNonDamageTimeAfterIt) {
    // Read from the configuration so that the test follows a changed value; a grace of 2 seconds
    // would put the last two hits at 11.7 and 12.3 seconds.
    const float grace = Configuration::Data()->PlayerNonDamageTime();
    struct Moment {
        float at;
        bool hurts;
    };
    float now = 0.f;
    for (const Moment m :
         {Moment{5.f, false}, {10.f + grace - 0.3f, false}, {10.f + grace + 0.3f, true}}) {
        // Moments are absolute, so only the difference from the previous one is played. The rows
        // must stay in rising order.
        Seconds(m.at - now);
        now = m.at;
        user->GetDamage(10.f, attacker);
        EXPECT_EQ(user->Health() < 100.f, m.hurts) << m.at << " s into the match";
    }
}

TEST_F(PlayerDamage, AHitLeavingExactlyZeroKillsOnceAndCreditsOnce) {
    Seconds(14.f);
    // Health goes from 100 to 40 and then to exactly 0, which must already count as death.
    user->GetDamage(60.f, attacker);
    EXPECT_FALSE(user->IsDead());
    user->GetDamage(40.f, attacker);
    EXPECT_TRUE(user->IsDead());
    EXPECT_EQ(attacker->PlayerInfo()->Score, 1);
    // A hit on a dead player must neither score again nor take the health below zero.
    user->GetDamage(100.f, attacker);
    EXPECT_EQ(attacker->PlayerInfo()->Score, 1);
    EXPECT_EQ(user->Health(), 0.f);
}

TEST_F(PlayerDamage, DeathTurnsTheScreenRedOverTwoSecondsAndHidesTheHud) {
    Seconds(14.f);
    user->GetDamage(100.f, nullptr);
    Seconds(1.f);
    // One second into a two-second change from white to red, green should be near 0.5; the wide
    // band leaves room for frame steps.
    const engine::Vec4 halfway = ScreenEffects::Instance()->CurrentColor();
    EXPECT_GT(halfway.g, 0.2f);
    EXPECT_LT(halfway.g, 0.8f);
    // This makes 2.2 seconds in all, past the end of the change, so the colour can be compared
    // exactly.
    Seconds(1.2f);
    EXPECT_EQ(ScreenEffects::Instance()->CurrentColor(), engine::Vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_FALSE(PlayerJoystick::Instance()->Interactive);
    // No frame runs between this call and the checks, so Respawn itself must restore the colour,
    // the health and the controls.
    user->Respawn();
    EXPECT_EQ(ScreenEffects::Instance()->CurrentColor(), engine::Vec4(1.f));
    EXPECT_EQ(user->Health(), 100.f);
    EXPECT_TRUE(PlayerJoystick::Instance()->Interactive);
}

TEST_F(PlayerField, ANextbotUserRunsDryInTwelveAndAHalfSecondsAndRefillsInFive) {
    Load(Side::Nextbot);
    Input::SetAxis("Vertical", 1.f);
    // 12.4 and then 12.6 seconds lie either side of 12.5, which means a drain of 0.08 a second
    // from a full 1.
    Seconds(12.4f);
    EXPECT_GT(user->RunEnergy(), 0.f);
    EXPECT_TRUE(Hands().IsRunning());
    Seconds(0.2f);
    EXPECT_EQ(user->RunEnergy(), 0.f);
    Frames(1);
    EXPECT_FALSE(Hands().IsRunning());
    Input::SetAxis("Vertical", 0.f);
    // Refilling in 5 seconds means 0.2 a second: still short of full after 4.9 seconds, and held
    // at exactly 1 after 5.1.
    Seconds(4.9f);
    EXPECT_LT(user->RunEnergy(), 1.f);
    Seconds(0.2f);
    EXPECT_EQ(user->RunEnergy(), 1.f);
    user->PickUpLoot(Loot::Type::InfinitySpeed);
    Input::SetAxis("Vertical", 1.f);
    // Longer than the 12.5 seconds that emptied the energy before, so a full value shows that
    // running now costs nothing.
    Seconds(15.f);
    EXPECT_EQ(user->RunEnergy(), 1.f);
    Input::SetAxis("Vertical", 0.f);
}

TEST_F(PlayerField, JetpackFuelRunningOutInFlightStopsTheFlightAndBringsBackTheHop) {
    Load(Side::Human);
    user->PickUpLoot(Loot::Type::Jump);
    Frames(1);
    EXPECT_TRUE(Window().Controls().jumpShown);
    // The jump is held and not released, so it is the fuel and not the player that ends the
    // flight.
    user->Jump(true);
    Seconds(1.f);
    EXPECT_TRUE(user->JetpackFlying());
    EXPECT_FALSE(user->GetComponent<Movement>()->IsGrounded());
    // One second has been flown already, so this wait goes about a second past the end of the
    // fuel.
    Seconds(Configuration::Data()->JumpTime());
    EXPECT_FALSE(user->JetpackFlying());
    EXPECT_EQ(user->JumpTime, 0.f);
    for (const auto& flame : user->_jumpEffect) EXPECT_FALSE(flame->IsPlaying());
    EXPECT_FALSE(Window().Controls().jumpShown);
    EXPECT_TRUE(Window().Controls().shortJumpShown);
    // Out of fuel in the air, the jetpack cannot start again before landing.
    user->Jump(true);
    Frames(1);
    // Only a jump flag together with upward speed counts as a new start; a flag kept while falling
    // would pass.
    EXPECT_FALSE(user->GetComponent<Movement>()->IsJumping() &&
                 user->GetComponent<Movement>()->GetVelocity().y > 0.f);
}

TEST_F(PlayerField, PickupsOfTheWeaponInHandAddMagazinesAndTheStoreChoiceGivesItsBonusOnce) {
    Load(Side::Human);
    struct Pickup {
        Loot::Type type;
        int weaponId;
        int magazines;
    };
    MenuOffers::SelectedWeapon = Loot::Type::Weapon_5;
    // One extra magazine if the configuration lists this weapon as a rifle, otherwise none, so the
    // table holds for either type.
    const auto rifleBonus = Configuration::Data()->GetStoreWeapon(Loot::Type::Weapon_5).Type ==
                                    Configuration::StoreWeaponType::Rifle
                                ? 1
                                : 0;
    // The rows build on each other and must keep their order. Weapon_5 keeps a single bonus on its
    // second pickup, and Weapon_2 goes from 10 magazines to 20. The loot number is not the weapon
    // id: Weapon_17 gives 1 and Weapon_20 gives 17.
    for (const Pickup& p :
         {Pickup{Loot::Type::Weapon_5, 5, 1 + rifleBonus},
          Pickup{Loot::Type::Weapon_5, 5, 2 + rifleBonus}, Pickup{Loot::Type::Weapon_2, 2, 10},
          Pickup{Loot::Type::Weapon_2, 2, 20}, Pickup{Loot::Type::Weapon_17, 1, 1},
          Pickup{Loot::Type::Weapon_20, 17, 1}}) {
        user->PickUpLoot(p.type);
        EXPECT_EQ(user->WeaponId(), p.weaponId) << NameOf(p.type);
        EXPECT_EQ(static_cast<int>(Hands().Equipped()->magazines.size()), p.magazines)
            << NameOf(p.type);
    }
    MenuOffers::SelectedWeapon = Loot::Type::None;
}

TEST_F(PlayerField, TheChosenOrOfferedWeaponIsInTheHandsHalfASecondAfterTheMatchShows) {
    struct Case {
        Side side;
        Loot::Type saved, offer;
        int weaponId;
    };
    // An offer wins over the saved choice, so the second row gives 6 and not 4. With neither, the
    // hands stay empty, and a nextbot gets nothing even with a weapon saved.
    for (const Case c : {Case{Side::Human, Loot::Type::Weapon_18, Loot::Type::None, 4},
                         Case{Side::Human, Loot::Type::Weapon_18, Loot::Type::Weapon_6, 6},
                         Case{Side::Human, Loot::Type::None, Loot::Type::None, 0},
                         Case{Side::Nextbot, Loot::Type::Weapon_18, Loot::Type::None, 0}}) {
        Saves::PlayerSelectedWeapon() = static_cast<int>(c.saved);
        MenuOffers::OfferLastHumanWeapon = c.offer;
        SCOPED_TRACE(NameOf(c.side));
        Load(c.side);
        Frames(5);
        EXPECT_EQ(user->WeaponId(), 0) << "before the match shows";
        StartRound();
        // 0.4 and then 0.7 seconds bracket the half-second delay.
        Seconds(0.4f);
        EXPECT_EQ(user->WeaponId(), 0) << "within half a second";
        Seconds(0.3f);
        EXPECT_EQ(user->WeaponId(), c.weaponId) << NameOf(c.saved) << " " << NameOf(c.offer);
        EXPECT_EQ(MenuOffers::OfferLastHumanWeapon, Loot::Type::None);
        // Takes the match down and returns to the menu, so that the next row does not load on top
        // of this one.
        Map::Instance()->DestroyMap();
        SetGameStatus(StatusOfGame::Menu);
        Frames(1);
    }
    Saves::PlayerSelectedWeapon() = static_cast<int>(Loot::Type::None);
}

// The kit's parts read the user's character: the game mode names it, its inventory is the
// weapons in the hands, and the weapon panel's kit picture is the held weapon's.
TEST_F(PlayerField, TheKitSeesTheUsersCharacterAndTheWeaponPanelShowsTheHeldWeapon) {
    Load(Side::Human);
    StartRound();
    Frames(2);
    auto* mode = kit::ServiceLocator::Get<kit::IGameModeService>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetPlayerCharacter(), user->CharacterCore);
    kit::InventoryBehaviour* inventory = user->CharacterCore->GetInventory();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->GetEquipped(), nullptr) << "empty hands";
    auto* picture = Window().GetComponentInChildren<kit::ImageWeapon>(true);
    ASSERT_NE(picture, nullptr);
    const auto* image = picture->GetComponent<engine::Image>();
    // Two weapons in turn show that the panel follows a change and does not keep its first
    // picture.
    for (const Loot::Type kind : {Loot::Type::Weapon_5, Loot::Type::Weapon_2}) {
        user->PickUpLoot(kind);
        Frames(2);
        const kit::WeaponBehaviour* held = inventory->GetEquipped();
        ASSERT_NE(held, nullptr) << NameOf(kind);
        EXPECT_EQ(inventory->GetEquippedIndex(), user->WeaponId());
        EXPECT_EQ(held->GetAmmunitionCurrent(), Hands().Equipped()->ammunitionCurrent);
        EXPECT_EQ(image->GetSprite().texture, held->GetSpriteBody().texture) << NameOf(kind);
        // A weapon without a body texture must leave the picture transparent, so either outcome
        // passes as long as both sides agree.
        EXPECT_EQ(image->Color().a > 0.f, held->GetSpriteBody().texture != nullptr);
    }
    // Equipping through the kit keeps the character's rules: a fresh magazine in hand.
    const kit::WeaponBehaviour* equipped = inventory->Equip(5);
    EXPECT_EQ(equipped, inventory->GetEquipped());
    EXPECT_EQ(user->WeaponId(), 5);
    user->CharacterCore->SwitchWeeapon(0);
    Frames(2);
    EXPECT_EQ(inventory->GetEquipped(), nullptr);
    EXPECT_EQ(image->Color().a, 0.f) << "empty hands show no picture";
}

TEST_F(PlayerField, CoinsAndBarsReachTheSaveAndTheRoundsEarnings) {
    Load(Side::Nextbot);
    // The save may already hold coins, so the gain is checked as a difference.
    const int before = Saves::Coins();
    user->PickUpLoot(Loot::Type::Coin);
    user->PickUpLoot(Loot::Type::GoldBar);
    EXPECT_EQ(Saves::Coins(), before + 11);
    EXPECT_EQ(user->UserData.Coins, 11);
    // A jetpack means nothing to a nextbot, but it is what the ammunition reward repeats.
    user->PickUpLoot(Loot::Type::Jump);
    EXPECT_EQ(user->JumpTime, 0.f);
    user->AddMagazine();
    EXPECT_EQ(user->JumpTime, 0.f);
    EXPECT_EQ(user->LastLootType(), Loot::Type::Jump);
}

TEST_F(PlayerField, AnEmptiedMagazineReloadsFromTheNextAndTheLastOnePutsTheWeaponAway) {
    Load(Side::Human);
    user->PickUpLoot(Loot::Type::Weapon_5);
    user->PickUpLoot(Loot::Type::Weapon_5);
    ASSERT_EQ(Hands().Equipped()->magazines.size(), 2u);
    const int capacity = Hands().Equipped()->Capacity();
    // The attack task sends the held phase every frame.
    const auto firing = [&](auto done) {
        // Start is sent once, then Doing before each check of the condition. If ten seconds pass
        // first, RunUntil reports failure to the caller's assertion.
        user->Attack(Player::AttackStatus::Start);
        return RunUntil(
            [&] {
                user->Attack(Player::AttackStatus::Doing);
                return done();
            },
            10.f);
    };
    // Fires only until the first magazine is empty; the second must still be there for the reload,
    // which nothing here asks for.
    ASSERT_TRUE(firing([&] { return !Hands().Equipped()->HasAmmunition(); }));
    user->Attack(Player::AttackStatus::Ended);
    EXPECT_TRUE(Hands().Equipped()->slideBack);
    Seconds(0.3f);
    EXPECT_TRUE(Hands().IsReloading());
    ASSERT_TRUE(RunUntil([&] { return !Hands().IsReloading(); }, 5.f));
    EXPECT_EQ(Hands().Equipped()->ammunitionCurrent, capacity);
    // The spent magazine stays in the list, marked as used, so the size of the list does not tell
    // how many are left.
    EXPECT_TRUE(Hands().Equipped()->magazines[0].used);
    ASSERT_TRUE(firing([&] { return user->WeaponId() == 0; }));
    user->Attack(Player::AttackStatus::Ended);
    Frames(1);
    EXPECT_FALSE(Window().Controls().attackShown);
    EXPECT_FALSE(Window().Controls().aimShown);
}

TEST_F(PlayerField, SwitchingAwayAndBackRefillsTheActiveMagazineButNotSpentOnes) {
    Load(Side::Human);
    user->PickUpLoot(Loot::Type::Weapon_3);
    user->PickUpLoot(Loot::Type::Weapon_3);
    Hands().SwitchWeeapon(3);
    // Equipped gives a const weapon; the cast lets the test set its state directly instead of
    // firing a magazine down.
    auto* rifle = const_cast<Character::Weapon*>(Hands().Equipped());
    // Moves on to the second magazine, which leaves the first one used; the active one is then cut
    // to a single round.
    rifle->ChangeMagazine();
    rifle->ammunitionCurrent = 1;
    user->PickUpLoot(Loot::Type::Weapon_6);
    user->PickUpLoot(Loot::Type::Weapon_3);
    EXPECT_EQ(Hands().Equipped()->ammunitionCurrent, Hands().Equipped()->Capacity());
    EXPECT_TRUE(Hands().Equipped()->magazines[0].used);
    EXPECT_EQ(Hands().ReserveRounds(),
              Hands().Equipped()->Capacity() - Configuration::Data()->WeaponBulletsCount());
}

TEST_F(PlayerField, AHitNextbotUserIsPushedAwayFromTheShooterForAThirdOfASecond) {
    Load(Side::Nextbot);
    StartRound();
    Seconds(14.f);
    auto* shooter = scene.CreateObject("Shooter")->AddComponent<Attacker>();
    const engine::Vec3 start = user->GetTransform().Position();
    // Five units behind the user on z, so a push away from the shooter goes along positive z and
    // leaves x alone.
    shooter->GetTransform().SetPosition(start + engine::Vec3(0.f, 0.f, -5.f));
    user->GetDamage(10.f, shooter);
    // Longer than the push itself, so the whole distance is measured: 1.2 to 2.2 units in a third
    // of a second is a mean speed of about 3.6 to 6.6.
    Seconds(0.5f);
    const engine::Vec3 moved = user->GetTransform().Position() - start;
    EXPECT_EQ(user->Health(), 90.f);
    EXPECT_GT(moved.z, 1.2f);
    EXPECT_LT(moved.z, 2.2f);
    EXPECT_NEAR(moved.x, 0.f, 0.05f);
}

TEST_F(PlayerField, ANextbotUserKillsAComputerHumanByTouchOnceTheClockRuns) {
    Load(Side::Nextbot);
    StartRound();
    Seconds(10.5f);
    Human* human = level->Humans.front().Get();
    ASSERT_NE(human, nullptr);
    // Brings the human within touching distance instead of waiting for a chase.
    human->ForceMoveToPoint(user->GetTransform().Position() + engine::Vec3(0.6f, 0.f, 0.f));
    ASSERT_TRUE(RunUntil([&] { return human->IsDead(); }, 1.f));
    EXPECT_EQ(user->PlayerInfo()->Score, 1);
}
