#pragma once
// A scene with input and UI systems and one canvas at 1920 x 1080 (scale 1 unless a test
// changes the screen), ticked by hand; fingers are injected through engine::Input.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

class UiFixture : public ::testing::Test {
protected:
    // With `draw`, the UI system draws once a GL context is current.
    explicit UiFixture(bool draw = false) {
        engine::Input::Reset();
        engine::Time::Reset();
        engine::Screen::SetSize(1920, 1080);
        scene.AddSystem<engine::InputSystem>();
        ui = &scene.AddSystem<engine::UiSystem>(scene, draw);
        canvasObject = scene.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    ~UiFixture() override {
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // A widget by its canvas-unit rectangle: `min` is its bottom-left corner measured from
    // the parent's bottom-left.
    engine::GameObject* Widget(const std::string& name, engine::Vec2 min, engine::Vec2 size,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* o = scene.CreateObject(name, parent ? parent : canvasObject);
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetAnchors(engine::Vec2(0.f), engine::Vec2(0.f));
        rect->SetPivot(engine::Vec2(0.f));
        rect->SetAnchoredPosition(min);
        rect->SetSizeDelta(size);
        return o;
    }
    void Frame() { scene.Frame(1.f / 60.f); }
    // Screen pixels, y down, of a canvas point (the canvas has y up).
    static engine::Vec2 At(float x, float yUp) { return {x, 1080.f - yUp}; }

    engine::Scene scene;
    engine::UiSystem* ui = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};
