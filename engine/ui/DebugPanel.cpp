/*
 * Keeps a process-wide registry of debug entries and draws it as an ImGui window. The Add
 * functions store callbacks under a category, and Draw calls the getters each frame and the
 * setters or actions when a widget is used. While drawing, DrawEntry records whether a number
 * field is held, and DragToScroll reads that afterwards to decide whether the drag may scroll the
 * panel.
 */
#include "engine/ui/DebugPanel.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine {

// Look's default member initialisers are usable only once DebugPanel is complete, so this
// definition stands outside the class.
DebugPanel::Look DebugPanel::look_;

DebugPanel::Category& DebugPanel::CategoryNamed(const std::string& name) {
    for (Category& c : categories_)
        if (c.name == name) return c;
    // Creating the category on first use gives the registration order. The returned reference is
    // into a vector, so use it before another category is added.
    return categories_.emplace_back(Category{name, {}});
}

// The callbacks passed to the Add functions stay stored until Clear, so whatever they capture must
// live that long.
void DebugPanel::AddReadout(const std::string& category, std::string name,
                            std::function<std::string()> getter) {
    Entry entry{Kind::Readout, std::move(name)};
    entry.text = std::move(getter);
    CategoryNamed(category).entries.push_back(std::move(entry));
}

void DebugPanel::AddNumber(const std::string& category, std::string name,
                           std::function<float()> getter, std::function<void(float)> setter,
                           float min, float max, bool whole) {
    Entry entry{Kind::Number, std::move(name)};
    entry.get = std::move(getter);
    entry.set = std::move(setter);
    entry.min = min;
    entry.max = max;
    entry.whole = whole;
    CategoryNamed(category).entries.push_back(std::move(entry));
}

void DebugPanel::AddButton(const std::string& category, std::string name,
                           std::function<void()> action) {
    Entry entry{Kind::Button, std::move(name)};
    entry.action = std::move(action);
    CategoryNamed(category).entries.push_back(std::move(entry));
}

// Names need not be unique: the first matching button in category order runs, and the search ends
// there.
bool DebugPanel::Press(const std::string& name) {
    for (const Category& c : categories_)
        for (const Entry& e : c.entries)
            if (e.kind == Kind::Button && e.name == name) {
                e.action();
                return true;
            }
    return false;
}

void DebugPanel::DrawEntry(const Entry& entry) {
    switch (entry.kind) {
        case Kind::Readout:
            ImGui::TextUnformatted(entry.name.c_str());
            ImGui::SameLine();
            ImGui::TextUnformatted(entry.text().c_str());
            break;
        case Kind::Number: {
            if (entry.whole) {
                // The cast drops any fraction, so 2.9 shows as 2. An edit is clamped before it is
                // stored: typing 25 in a range of 0 to 10 sets 10.
                int value = static_cast<int>(entry.get());
                if (ImGui::InputInt(entry.name.c_str(), &value))
                    entry.set(std::clamp(static_cast<float>(value), entry.min, entry.max));
                // IsItemActive describes the widget just submitted, so it must follow it directly.
                // The or keeps a hold found on an earlier entry.
                numberHeld_ = numberHeld_ || ImGui::IsItemActive();
                break;
            }
            float value = entry.get();
            if (ImGui::SliderFloat(entry.name.c_str(), &value, entry.min, entry.max))
                entry.set(value);
            numberHeld_ = numberHeld_ || ImGui::IsItemActive();
            break;
        }
        case Kind::Button:
            if (ImGui::Button(entry.name.c_str())) entry.action();
            break;
    }
}

namespace {

ImVec4 ToImGui(Vec4 c) {
    return ImVec4(c.r, c.g, c.b, c.a);
}

// The look's colours over ImGui's own; returns how many were pushed.
int PushColours(const DebugPanel::Look& look) {
    // Hovered buttons and fields keep their resting colour; only pressing them changes it.
    const std::pair<ImGuiCol, Vec4> colours[] = {
        {ImGuiCol_WindowBg, look.panel},
        {ImGuiCol_TitleBg, look.panel},
        {ImGuiCol_TitleBgActive, look.header},
        {ImGuiCol_TitleBgCollapsed, look.panel},
        {ImGuiCol_Header, look.header},
        {ImGuiCol_HeaderHovered, look.header},
        {ImGuiCol_HeaderActive, look.field},
        {ImGuiCol_Button, look.button},
        {ImGuiCol_ButtonHovered, look.button},
        {ImGuiCol_ButtonActive, look.pressed},
        {ImGuiCol_FrameBg, look.field},
        {ImGuiCol_FrameBgHovered, look.field},
        {ImGuiCol_FrameBgActive, look.header},
        {ImGuiCol_SliderGrab, look.text},
        {ImGuiCol_SliderGrabActive, look.text},
        {ImGuiCol_ScrollbarBg, look.panel},
        {ImGuiCol_ScrollbarGrab, look.track},
        {ImGuiCol_ScrollbarGrabHovered, look.track},
        {ImGuiCol_ScrollbarGrabActive, look.header},
        {ImGuiCol_Text, look.text},
        {ImGuiCol_Border, Vec4(1.f, 1.f, 1.f, 0.09f)},
        {ImGuiCol_ResizeGrip, look.track},
        {ImGuiCol_ResizeGripHovered, look.track},
        {ImGuiCol_ResizeGripActive, look.header},
    };
    for (const auto& [slot, colour] : colours) ImGui::PushStyleColor(slot, ToImGui(colour));
    // Draw pops exactly this many, so adding a row to the table needs no other change.
    return static_cast<int>(std::size(colours));
}

// Sizes in dp, as the game's windows have them: every frame is a full touch target tall.
int PushSizes(float pixelsPerDp) {
    const float textPixels = DebugPanel::kTextDp * pixelsPerDp;
    // Padding fills the frame out to the target height: at 2 pixels per dp, (96 - 28) / 2 gives 34
    // pixels above and below the text.
    const float framePadY = std::max(0.f, (DebugPanel::kTargetDp * pixelsPerDp - textPixels) / 2.f);
    const std::pair<ImGuiStyleVar, ImVec2> pairs[] = {
        {ImGuiStyleVar_WindowPadding, ImVec2(12.f * pixelsPerDp, 10.f * pixelsPerDp)},
        {ImGuiStyleVar_FramePadding, ImVec2(12.f * pixelsPerDp, framePadY)},
        {ImGuiStyleVar_ItemSpacing, ImVec2(8.f * pixelsPerDp, 8.f * pixelsPerDp)},
        {ImGuiStyleVar_ItemInnerSpacing, ImVec2(8.f * pixelsPerDp, 8.f * pixelsPerDp)},
    };
    for (const auto& [slot, value] : pairs) ImGui::PushStyleVar(slot, value);
    // Kept apart from the pairs because ImGui requires each style variable to be pushed with its
    // own type, float or ImVec2.
    const std::pair<ImGuiStyleVar, float> singles[] = {
        {ImGuiStyleVar_WindowRounding, 16.f * pixelsPerDp},
        {ImGuiStyleVar_FrameRounding, 12.f * pixelsPerDp},
        {ImGuiStyleVar_GrabRounding, 12.f * pixelsPerDp},
        {ImGuiStyleVar_ScrollbarSize, 24.f * pixelsPerDp},
        {ImGuiStyleVar_GrabMinSize, 32.f * pixelsPerDp},
    };
    for (const auto& [slot, value] : singles) ImGui::PushStyleVar(slot, value);
    return static_cast<int>(std::size(pairs) + std::size(singles));
}

}  // namespace

void DebugPanel::Draw(float pixelsPerUnit) {
    // The floor keeps sizes and the font scale above zero even if the canvas scale is zero.
    const float pixelsPerDp = std::max(pixelsPerUnit * look_.unitsPerDp, 0.1f);
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // A new scale (another screen, a resized window) or a new ImGui context places the panel
    // afresh; else the tester's moves and resizes stand.
    if (pixelsPerDp != placedAtPixelsPerDp_ || !ImGui::FindWindowByName("Debug")) {
        // The stored scale starts at 0 and the computed one is at least 0.1, so the first Draw
        // always places the panel.
        placedAtPixelsPerDp_ = pixelsPerDp;
        const float margin = 8.f * pixelsPerDp;
        ImGui::SetNextWindowPos(ImVec2(margin, margin));
        // On a display 400 pixels wide at 2 pixels per dp, the margin is 16 and the width becomes
        // min(640, 368) = 368.
        ImGui::SetNextWindowSize(ImVec2(std::min(320.f * pixelsPerDp, display.x - 2.f * margin),
                                        std::max(display.y - 2.f * margin, 1.f)));
    }
    // The title bar moves the panel; a drag over its entries is theirs to scroll.
    ImGui::GetIO().ConfigWindowsMoveFromTitleBarOnly = true;
    const int colours = PushColours(look_);
    const int sizes = PushSizes(pixelsPerDp);
    // Reset before the entries are drawn, as DrawEntry only ever turns it on.
    numberHeld_ = false;
    // Passing visible_ gives the window a close button that hides the panel.
    if (ImGui::Begin("Debug", &visible_)) {
        // The window's own font scale multiplies the baked size and the global scale.
        const float basePixels = ImGui::GetFont()->FontSize * ImGui::GetIO().FontGlobalScale;
        // With a 13 pixel font, a global scale of 1 and 2 pixels per dp, this is 28 / 13, about
        // 2.15.
        ImGui::SetWindowFontScale(kTextDp * pixelsPerDp / std::max(basePixels, 1.f));
        for (const Category& c : categories_) {
            if (!ImGui::CollapsingHeader(c.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            // Scopes widget IDs to the category, so equal entry names in two categories don't
            // clash.
            ImGui::PushID(c.name.c_str());
            for (const Entry& e : c.entries) DrawEntry(e);
            ImGui::PopID();
        }
        // Runs after the entries, when numberHeld_ is known, and before End, while the panel is
        // still the current window.
        DragToScroll(pixelsPerDp);
    }
    // End and both pops run even when the window is collapsed, to balance the calls above.
    ImGui::End();
    ImGui::PopStyleVar(sizes);
    ImGui::PopStyleColor(colours);
}

// Past a small slop a drag that began over the entries scrolls them, and the button or
// header it began on is let go unpressed; a drag on a number field moves the field, and the
// scrollbar keeps its own.
void DebugPanel::DragToScroll(float pixelsPerDp) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImGuiIO& io = ImGui::GetIO();
    // Where a drag belongs is decided only on the frame the press begins. The hover flag is needed
    // because the pressed button is already the active item, and InnerRect leaves out the title
    // bar and scrollbar.
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left))
        dragOnEntries_ = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
                         window->InnerRect.Contains(io.MouseClickedPos[ImGuiMouseButton_Left]);
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
        dragOnEntries_ = scrolling_ = false;
        return;
    }
    if (!dragOnEntries_ || numberHeld_) return;
    float dy = io.MouseDelta.y;
    if (!scrolling_) {
        // The content follows the finger from where it went down.
        dy = ImGui::GetMouseDragDelta(ImGuiMouseButton_Left, 0.f).y;
        // Until the slop is passed, the press still belongs to the widget under it. At 2 pixels
        // per dp that is 16 pixels.
        if (std::abs(dy) < kScrollSlopDp * pixelsPerDp) return;
        scrolling_ = true;
        // Without an active item, lifting the finger no longer counts as a click on the button or
        // header.
        ImGui::ClearActiveID();
    }
    // Dragging up gives a negative dy and so raises the scroll offset. The first scrolling frame
    // applies the whole distance since the press, later ones just that frame's movement.
    ImGui::SetScrollY(window, window->Scroll.y - dy);
}

}  // namespace engine
