// A windowed build without the game: the runner, the platform commands and a system that
// draws a panel in Present, so a screenshot shows the frame really reached the window.
#include <iostream>

#include "app/CommandLine.h"
#include "app/WindowedRunner.h"
#include "app/commands/CoreCommands.h"
#include "engine/platform/GL.h"
#include "engine/platform/Screen.h"

namespace {

class PanelSystem : public engine::SceneSystem {
public:
    void Present() override {
        glEnable(GL_SCISSOR_TEST);
        glScissor(engine::Screen::Width() / 4, engine::Screen::Height() / 4,
                  engine::Screen::Width() / 2, engine::Screen::Height() / 2);
        glClearColor(0.9f, 0.55f, 0.1f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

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
    scene.AddSystem<PanelSystem>();
    return RunWindowed(scene, console, line->run);
}
