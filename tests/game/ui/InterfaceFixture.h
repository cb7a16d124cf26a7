#pragma once
// The game's persistent scene on a clean install, with input, headless UI and silent audio,
// at a 1920 x 1080 screen; pointers and keys are injected through engine::Input.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameScene.h"
#include "game/ui/Interface.h"
#include "tests/game/GameFixture.h"

class InterfaceFixture : public ::testing::Test {
protected:
    InterfaceFixture() {
        engine::Input::Reset();
        engine::Screen::SetSize(1920, 1080);
        scene.AddSystem<engine::InputSystem>();
        scene.AddSystem<engine::UiSystem>(scene);
        audio = &scene.AddSystem<engine::AudioSystem>();
        BuildGameScene(scene, NEXTBOTS_CONTENT_DIR);
        Frame();
    }
    ~InterfaceFixture() override {
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    void Frame() { scene.Frame(1.f / 60.f); }
    WindowCore& Window() const { return *Interface::Instance()->Windows().Settings; }
    // A control by its object name, shown or not, the first under `root` (the whole interface
    // by default: several windows have a "CloseButton").
    engine::GameObject& Control(const std::string& name,
                                const engine::GameObject* root = nullptr) const {
        engine::GameObject* found =
            Find(root ? *root : Interface::Instance()->GetGameObject(), name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    template <class T>
    T& Widget(const std::string& name) const {
        return *Control(name).GetComponent<T>();
    }
    // A finger down and up over the control where it is drawn, a frame each.
    void Tap(const std::string& name, const engine::GameObject* root = nullptr) {
        scene.GetSystem<engine::UiSystem>()->RebuildLayouts();
        const engine::Vec2 at =
            Control(name, root).GetComponent<engine::RectTransform>()->ScreenRect().Center();
        engine::Input::PointerDown(0, at);
        Frame();
        engine::Input::PointerUp(0, at);
        Frame();
    }
    void PressBack() {
        engine::Input::SetButton("Back", true);
        Frame();
        engine::Input::SetButton("Back", false);
        Frame();
    }

    CleanInstall install;
    engine::Scene scene;
    engine::AudioSystem* audio = nullptr;

private:
    static engine::GameObject* Find(const engine::GameObject& object, const std::string& name) {
        for (engine::GameObject* child : object.Children()) {
            if (child->Name() == name) return child;
            if (engine::GameObject* found = Find(*child, name)) return found;
        }
        return nullptr;
    }
};
