/*
 * Supplies the two starting points of the game tests: a small configuration built in memory, and a
 * match scene built from the shipped content. Tests of the configuration alter one field of the
 * JSON and parse it, while match tests build the scene and then step it by hand. SwitchOffLoot
 * belongs between building the scene and its first frame.
 */
#include "tests/game/GameFixture.h"

#include "game/match/LootManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameScene.h"
#include "game/match/AgentTypes.h"

using nlohmann::json;

// Returns a new document on each call, so a test may change its copy freely.
json ValidConfiguration() {
    json maps = json::array();
    // One entry per map in campaign order, so an index here matches the index in MapsOrder().
    for (const auto type : Configuration::MapsOrder())
        maps.push_back(
            {{"Name", NameOf(type)}, {"Type", NameOf(type)}, {"Preview", ""}, {"Thumbnail", ""}});
    json names = json::array(), colors = json::array(), nextbots = json::array(),
         nextbotSkins = json::array();
    // A match needs 21 names, and there must be at least as many colours as names.
    for (int i = 0; i < 21; ++i) {
        names.push_back("Bot " + std::to_string(i));
        colors.push_back({1.0, 0.5, 0.0, 1.0});
    }
    // Six kinds are the fewest allowed, and their StoreId values must run from 0 without gaps or
    // repeats.
    for (int i = 0; i < 6; ++i) {
        nextbots.push_back({{"Name", "Face " + std::to_string(i)},
                            {"Preview", ""},
                            {"Sound", ""},
                            {"Price", 100},
                            {"StoreId", i}});
        nextbotSkins.push_back({{"Preview", ""}});
    }
    auto rank = [](int score, const char* type, const char* description) {
        return json{{"RewardTitle", "R"},   {"RewardDescription", description},
                    {"RankName", "N"},      {"RankIcon", ""},
                    {"TargetScore", score}, {"RewardIcon", ""},
                    {"RewardType", type},   {"RewardId", 0}};
    };
    // Target scores must rise strictly. The spaces in " 50 " are deliberate input: a Gold reward
    // is read as a whole number despite them.
    json ranks = {rank(5, "Gold", " 50 "), rank(10, "Map", ""), rank(20, "Weapon", "")};
    json quest = {{"Title", "Kill <x>"},
                  {"Type", "Kill"},
                  {"Data", {{"Asset", "QuestInfo_Kill"}, {"TargetType", "Human"}}},
                  {"TargetValue", 5},
                  {"GoldReward", 50},
                  {"Id", "q"}};
    // Some numbers differ from the shipped ones, such as a round of 120 against 150, so a test can
    // tell which source a value came from. Both rank tables get their own copy of `ranks`. The
    // second player's type is given as a number to cover that form too.
    return {
        {"_jumpTime", 3.0},
        {"_weaponBulletsCount", 30},
        {"_maps", maps},
        {"_mapSelectionColors", {{"On", {1, 1, 1, 1}}, {"Off", {0.5, 0.5, 0.5, 1}}}},
        {"_players",
         {{{"Name", "Human"}, {"Type", "Human"}, {"Icon", ""}},
          {{"Name", "Nextbot"}, {"Type", 2}, {"Icon", ""}}}},
        {"_playerSelectionColors", {{"On", {1, 1, 1, 1}}, {"Off", {0.5, 0.5, 0.5, 1}}}},
        {"_playerNonDamageTime", 3.0},
        {"_lederboardNames", names},
        {"_leaderboardColors", colors},
        {"_leaderboardPlayerColor", {1, 1, 0, 1}},
        {"_nextbots", nextbots},
        {"_nextbotPowers",
         {{{"Speed", {{"From", 1.0}, {"To", 1.2}}}, {"Scale", {{"From", 1.0}, {"To", 1.1}}}}}},
        {"_nextbotDefaultSpeed", 4.0},
        {"_nextbotFollowSpeed", 7.0},
        {"_humanDefaultSpeed", 3.5},
        {"_humanRunSpeed", 6.5},
        {"_humanSkins", {"Materials/Human_0"}},
        {"_bulletDamageSize", 10.0},
        {"_roundTime", 120},
        {"_humansRanks", ranks},
        {"_nextbotsRanks", ranks},
        {"EmptyWeaponIcon", ""},
        {"EmptyWeaponRect", {{"Position", {0, 0}}, {"Scale", {1, 1}}}},
        {"_storeWeapons",
         {{{"Title", "Pistol"},
           {"Type", "Pistol"},
           {"Weapon", "Weapon_6"},
           {"Price", 0},
           {"Icon", ""},
           {"IconRect", {{"Position", {0, 0}}, {"Scale", {1, 1}}}},
           {"Skins", {{{"_renderer", {{"Parts", {{{"Materials", {"Materials/Gold"}}}}}}}}}}}}},
        {"_playerSkins",
         {{"HumanDefaultSkin", "h"},
          {"NextbotDefaultSkin", "n"},
          {"Human", {{{"Preview", "h0"}}}},
          {"Nextbot", nextbotSkins}}},
        {"_quests", {quest}},
        {"_endlessQuests", {quest, quest, quest}},
        {"_users", {{{"Nickname", "Rival"}, {"Level", 3}, {"Coins", 10}, {"SurvivalTime", 400}}}},
        {"_medalsIcons", {"m1", "m2", "m3"}},
    };
}

const Configuration* BuildMatchScene(engine::Scene& scene, unsigned seed) {
    // Seeded before anything is built, so that random draws made during the build repeat as well.
    engine::Random::Seed(seed);
    scene.AddSystem<engine::PhysicsWorld>();
    scene.AddSystem<engine::Navigation>(GameAgentTypes());
    scene.AddSystem<engine::AudioSystem>();  // silent
    BuildGameScene(scene, NEXTBOTS_CONTENT_DIR);
    // Drops any configuration set earlier, so that Data() reads the shipped one again.
    Configuration::SetData(nullptr);
    return Configuration::Data();
}

void SwitchOffLoot() {
    // Does nothing if there is no loot manager. The object is deactivated, not destroyed.
    if (LootManager* loot = LootManager::Instance()) loot->GetGameObject().SetActive(false);
}
