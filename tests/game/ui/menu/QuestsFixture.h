/*
 * Lets quest tests close and rebuild the whole game scene while its saved data lives on. The
 * constructor sets process-wide state (time zone, clock source, configuration, screen size) and
 * the destructor undoes it. In between, a test may replace the daily list, calls Launch, raises
 * actions or moves `now`, and reads the outcome through Window, Ids and Values. A replaced list
 * has to be set before Launch so that the scene is built on it.
 */
#pragma once
// Launches of the game's persistent scene on one install with the clock in the test's hand,
// in UTC so that days are plain arithmetic. A relaunch saves, ends the scene and starts a
// new one on the same data, as quitting and starting the game again does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/GameScene.h"
#include "game/data/ConfigurationLoader.h"
#include "game/tools/Actions.h"
#include "game/tools/GameClock.h"
#include "game/ui/menu/QuestsWindow.h"
#include "tests/game/GameFixture.h"

class QuestsFixture : public ::testing::Test {
protected:
    // Dereferences the parse result unchecked, so `iso` must be a valid time.
    static std::int64_t At(const char* iso) { return *GameClock::ParseIso(iso); }

    QuestsFixture() {
        setenv("TZ", "UTC", 1);
        tzset();
        now = At("2026-12-25T10:00:00Z");
        // The source reads `now` on each call, so assigning to it moves the clock at once. It
        // captures this fixture and must be cleared before the fixture dies.
        GameClock::SetSource([this] { return now; });
        Configuration::SetData(nullptr);
        engine::Screen::SetSize(1920, 1080);
    }
    ~QuestsFixture() override {
        // The scene goes first, while the clock and the configuration it ran on are still in
        // place.
        scene.reset();
        GameClock::SetSource(nullptr);
        Actions::Quests::OnTaskComplete = nullptr;
        Configuration::SetData(nullptr);
        engine::Screen::Reset();
        unsetenv("TZ");
        tzset();
    }

    // The shipped configuration with its daily list replaced.
    static void UseDailyQuests(const nlohmann::json& quests) {
        std::ifstream file(std::string(NEXTBOTS_CONTENT_DIR) + "/Configuration.json");
        std::stringstream text;
        text << file.rdbuf();
        nlohmann::json config = nlohmann::json::parse(text.str());
        // Only this key changes, so the endless quests stay the shipped ones.
        config["_quests"] = quests;
        std::vector<std::string> errors;
        auto parsed = ConfigurationLoader::Parse(config.dump(), "test", errors);
        ASSERT_NE(parsed, nullptr) << (errors.empty() ? "" : errors.front());
        Configuration::SetData(std::move(parsed));
    }
    static nlohmann::json Quest(const char* id, const char* type, nlohmann::json data,
                                int target = 3, int reward = 40) {
        return {{"Title", std::string("Quest ") + id},
                {"Type", type},
                {"Data", data},
                {"TargetValue", target},
                {"GoldReward", reward},
                {"Id", id}};
    }

    void Launch() {
        scene = std::make_unique<engine::Scene>();
        // The systems are added before the scene is built, so they exist when its objects are
        // created.
        scene->AddSystem<engine::InputSystem>();
        scene->AddSystem<engine::UiSystem>(*scene);
        scene->AddSystem<engine::AudioSystem>();
        BuildGameScene(*scene, NEXTBOTS_CONTENT_DIR);
        Frames(1);
    }
    void Relaunch() {
        // Saving comes before the scene is destroyed, and the new scene starts only after the old
        // one is gone.
        Saves::Save();
        scene.reset();
        install.Relaunch();
        Launch();
    }
    void RelaunchAt(const char* iso) {
        // The clock moves first, so the old scene is already saved and closed at the new time,
        // with no frame run in between.
        now = At(iso);
        Relaunch();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene->Frame(1.f / 60.f);
    }
    static QuestsWindow& Window() { return *QuestsWindow::Find(); }
    static std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& quest : Window().Quests()) ids.push_back(quest.Id);
        return ids;
    }
    static std::vector<int> Values() {
        return {QuestsWindow::GetTaskValue(0), QuestsWindow::GetTaskValue(1),
                QuestsWindow::GetTaskValue(2)};
    }
    static void Raise(QuestType type, std::any data = {}) {
        // Fails clearly when no handler is attached, for example before Launch; calling an empty
        // function would throw.
        ASSERT_TRUE(Actions::Quests::OnTaskComplete);
        Actions::Quests::OnTaskComplete(type, std::move(data));
    }

    CleanInstall install;
    std::unique_ptr<engine::Scene> scene;
    std::int64_t now = 0;
};
