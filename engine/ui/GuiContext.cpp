/*
 * Runs one ImGui context through each frame. BeginFrame bakes and uploads the font atlas if the
 * glyph set has changed, copies the engine's screen size, time and input into ImGui's IO and
 * starts the frame; EndFrame closes it and hands the draw data to the renderer. Create makes the
 * renderer first, so a failure there leaves no ImGui context behind.
 */
#include "engine/ui/GuiContext.h"

#include <imgui_internal.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Fonts.h"

namespace engine {

namespace {

// The ImGui windows' own text, at a readable size from the larger baked font.
constexpr float kPanelFontScale = 0.3f;

// ImGui's editing keys, indexed by their own enumeration into KeysDown.
constexpr std::pair<ImGuiKey, SDL_Keycode> kKeys[] = {
    {ImGuiKey_Tab, SDLK_TAB},
    {ImGuiKey_LeftArrow, SDLK_LEFT},
    {ImGuiKey_RightArrow, SDLK_RIGHT},
    {ImGuiKey_UpArrow, SDLK_UP},
    {ImGuiKey_DownArrow, SDLK_DOWN},
    {ImGuiKey_Home, SDLK_HOME},
    {ImGuiKey_End, SDLK_END},
    {ImGuiKey_Delete, SDLK_DELETE},
    {ImGuiKey_Backspace, SDLK_BACKSPACE},
    {ImGuiKey_Enter, SDLK_RETURN},
    {ImGuiKey_Escape, SDLK_ESCAPE},
    {ImGuiKey_KeyPadEnter, SDLK_KP_ENTER},
};

}  // namespace

std::unique_ptr<GuiContext> GuiContext::Create() {
    if (!glGetString(GL_VERSION)) {
        Log::Error("GuiContext: no GL context is current; the UI is not drawn");
        return nullptr;
    }
    auto renderer = GuiRenderer::Create();
    if (!renderer) return nullptr;
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // panel positions are not worth a file
    io.FontGlobalScale = kPanelFontScale;
    // Maps each key to its own number, so FeedInput can index KeysDown by ImGuiKey directly.
    for (const auto& [key, code] : kKeys) io.KeyMap[key] = key;
    ImGui::StyleColorsDark();
    return std::unique_ptr<GuiContext>(new GuiContext(context, std::move(renderer)));
}

GuiContext::GuiContext(ImGuiContext* context, std::unique_ptr<GuiRenderer> renderer)
    : context_(context), renderer_(std::move(renderer)) {}

GuiContext::~GuiContext() {
    renderer_.reset();
    ImGui::DestroyContext(context_);
}

void GuiContext::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize =
        ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // ImGui requires a positive time step, so a frame that reports zero still passes a small one.
    io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
    const auto& pointers = Input::Pointers();
    // Only the first pointer acts as the mouse. With no pointer the button is up and the position
    // stays where it last was.
    io.MouseDown[0] = false;
    if (!pointers.empty()) {
        const Input::Pointer& first = pointers.front();
        io.MousePos = ImVec2(first.position.x, first.position.y);
        io.MouseDown[0] = first.held && !first.released;
    }
    for (const auto& [key, code] : kKeys) io.KeysDown[key] = Input::GetKeyDown(code);
    std::string typed = Input::TextInput();
    // The key that opens the console must not land in it.
    std::erase(typed, '`');
    if (!typed.empty()) io.AddInputCharactersUTF8(typed.c_str());
}

void GuiContext::BeginFrame() {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // The atlas must be ready before NewFrame. bakedFonts_ starts at -1 and the version at 0 or
    // above, so the first frame bakes too.
    if (bakedFonts_ != Fonts::Version()) {
        bakedFonts_ = Fonts::Version();
        Fonts::Build(*io.Fonts);
        renderer_->UploadFontAtlas(*io.Fonts);
    }
    FeedInput();
    ImGui::NewFrame();
}

ImDrawList& GuiContext::WidgetList() {
    return *ImGui::GetBackgroundDrawList();
}

void GuiContext::EndFrame() {
    ImGui::Render();
    renderer_->Render(*ImGui::GetDrawData());
}

bool GuiContext::Covers(Vec2 screenPoint) const {
    const ImGuiContext& g = *context_;
    for (const ImGuiWindow* window : g.Windows) {
        // WasActive is ImGui's record of the previous frame, so the answer does not depend on
        // which windows this frame has submitted so far.
        if (!window->WasActive || window->Hidden) continue;
        if (window->Rect().Contains(ImVec2(screenPoint.x, screenPoint.y))) return true;
    }
    return false;
}

}  // namespace engine
