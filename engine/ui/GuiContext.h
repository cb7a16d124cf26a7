#pragma once
// The ImGui context of the windowed UI: its font atlas (rebuilt whenever Fonts has new
// glyphs), its input fed from engine::Input, and the frame whose draw data GuiRenderer draws.
// BeginFrame and EndFrame bracket one Present; widgets draw into WidgetList, under every
// ImGui window.
#include <memory>

#include <imgui.h>

#include "engine/core/Math.h"
#include "engine/ui/GuiRenderer.h"

namespace engine {

class GuiContext {
public:
    // Null (logged) when no GL context is current or the UI shaders fail.
    static std::unique_ptr<GuiContext> Create();
    ~GuiContext();
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;

    void BeginFrame();
    ImDrawList& WidgetList();
    // Renders the frame's ImGui draw data.
    void EndFrame();
    // Whether an ImGui window (the debug panel, the console) lies under a screen point.
    bool Covers(Vec2 screenPoint) const;

private:
    GuiContext(ImGuiContext* context, std::unique_ptr<GuiRenderer> renderer);
    void FeedInput();

    ImGuiContext* context_;
    std::unique_ptr<GuiRenderer> renderer_;
    int bakedFonts_ = -1;  // the Fonts version in the atlas
};

}  // namespace engine
