/*
 * Shows console output in an ImGui window and passes typed lines to the console. The output
 * function installed by the constructor appends to a shared History, Submit echoes into that same
 * History before queueing the line, and Draw renders it above the input field.
 */
#include "engine/ui/ConsoleOverlay.h"

#include <iostream>

#include <imgui.h>

#include "engine/core/Console.h"

namespace engine {

ConsoleOverlay::ConsoleOverlay(Console& console) : console_(console) {
    // Captures the shared history rather than this, so output arriving after the overlay is
    // destroyed still has somewhere to go.
    console_.SetOutput([history = history_](std::string_view text) {
        std::cout << text << std::endl;
        history->Append(std::string(text));
    });
}

void ConsoleOverlay::SetVisible(bool visible) {
    visible_ = visible;
    focusInput_ = visible;
}

void ConsoleOverlay::History::Append(std::string line) {
    lines.push_back(std::move(line));
    while (lines.size() > kKeptLines) lines.pop_front();
    scrollToEnd = true;
}

void ConsoleOverlay::Submit(const std::string& line) {
    if (line.empty()) return;
    history_->Append("> " + line);
    console_.Enqueue(line);
}

void ConsoleOverlay::Draw() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(0.f, display.y * 0.6f), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(display.x, display.y * 0.4f), ImGuiCond_Always);
    const auto flags =
        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin("Console", nullptr, flags)) {
        const float inputHeight = ImGui::GetFrameHeightWithSpacing();
        ImGui::BeginChild("output", ImVec2(0.f, -inputHeight));
        for (const std::string& line : history_->lines) ImGui::TextUnformatted(line.c_str());
        if (history_->scrollToEnd) ImGui::SetScrollHereY(1.f);
        // Cleared after one use, so the user can scroll back until new output arrives.
        history_->scrollToEnd = false;
        ImGui::EndChild();
        // Focus goes to the next widget submitted, so this must precede InputText.
        if (focusInput_) ImGui::SetKeyboardFocusHere();
        focusInput_ = false;
        ImGui::PushItemWidth(-1.f);
        if (ImGui::InputText("##line", input_.data(), input_.size(),
                             ImGuiInputTextFlags_EnterReturnsTrue)) {
            Submit(input_.data());
            input_.fill('\0');
            // Enter deactivates the field, so focus is requested again for the next line.
            focusInput_ = true;
        }
        ImGui::PopItemWidth();
    }
    // ImGui needs End even when Begin returned false.
    ImGui::End();
}

}  // namespace engine
