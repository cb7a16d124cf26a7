// A windowed build without the game: the runner, the platform commands and a UI canvas with
// a panel and a label, so a screenshot shows that drawn frames and text reach the window.
#include <iostream>

#include "app/CommandLine.h"
#include "app/WindowedRunner.h"
#include "app/commands/CoreCommands.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

void BuildCanvas(engine::Scene& scene) {
    engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = scene.CreateObject("Panel", canvas);
    panel->AddComponent<engine::RectTransform>()->SetSize({960.f, 540.f});
    panel->AddComponent<engine::Image>()->SetColor({0.9f, 0.55f, 0.1f, 1.f});
    engine::GameObject* label = scene.CreateObject("Label", panel);
    label->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = label->AddComponent<engine::Text>("Run from the nextbots!");
    text->SetFontSize(72.f);
    text->SetColor({1.f, 1.f, 1.f, 1.f});
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = ParseCommandLine({argv + 1, argv + argc}, error);
    if (!line) {
        std::cerr << "windowed_smoke: " << error << "\n";
        return 2;
    }
    engine::Scene scene;
    engine::Console console;
    RegisterCoreCommands(console, scene);
    scene.AddSystem<engine::UiSystem>(scene, true);
    BuildCanvas(scene);
    return RunWindowed(scene, console, line->run);
}
