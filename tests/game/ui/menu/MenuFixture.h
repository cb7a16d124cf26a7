#pragma once
// The game's scene on a clean install with the menu shown after its first frame; quest events
// are recorded, and windows other engineers' code fills can be stood in by a plain window.
#include <any>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/tools/Actions.h"
#include "game/ui/Interface.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

// A window with nothing in it, for a slot whose own window is not part of the test.
class PlainWindow : public WindowCore {};

class MenuFixture : public ::testing::Test {
protected:
    using Side = Configuration::PlayerType;

    void SetUp() override {
        ASSERT_NE(BuildMatchScene(scene, 7), nullptr);
        scene.Frame(1.f / 60.f);
        ASSERT_TRUE(Menu().Opened());
        // After the first frame, where the interface hands the event to the quests window.
        Actions::Quests::OnTaskComplete = [this](QuestType type, std::any payload) {
            quests.emplace_back(type, std::move(payload));
        };
    }
    void TearDown() override { Actions::Quests::OnTaskComplete = nullptr; }

    static MenuWindow& Menu() { return *MenuWindow::Find(); }
    // The first object named `name` anywhere below `window`, hidden ones included.
    static engine::GameObject& Below(const engine::Component& window, const std::string& name) {
        engine::GameObject* found = Search(window.GetGameObject(), name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void Frames(int count) { RunFrames(scene, count); }
    // Puts a plain window into `slot`, hidden.
    WindowCore& StandIn(engine::Ref<WindowCore> Interface::WindowsPreset::*slot) {
        Interface& ui = *Interface::Instance();
        engine::GameObject* object = scene.CreateObject("StandIn", &ui.GetGameObject());
        WindowCore* window = object->AddComponent<PlainWindow>();
        object->SetActive(false);
        ui.EditWindows().*slot = window;
        return *window;
    }
    // The player panel opened for `side` and its ladder drawn.
    void OpenPanel(Side side) {
        MenuWindow::SelectedPlayer = side;
        Menu().OpenPlayerPanel();
        Frames(3);
    }
    int QuestCount(QuestType type) const {
        int count = 0;
        for (const auto& [t, payload] : quests) count += t == type;
        return count;
    }

    CleanInstall install;
    engine::Scene scene;
    std::string problem;
    std::vector<std::pair<QuestType, std::any>> quests;

private:
    static engine::GameObject* Search(const engine::GameObject& root, const std::string& name) {
        for (engine::GameObject* child : root.Children()) {
            if (child->Name() == name) return child;
            if (engine::GameObject* found = Search(*child, name)) return found;
        }
        return nullptr;
    }
};
