#include "engine/ui/ConsoleOverlay.h"

#include <iostream>

#include <imgui.h>

#include "engine/core/Console.h"

namespace engine {

ConsoleOverlay::ConsoleOverlay(Console& console) : console_(console) {
    console_.SetOutput([this](std::string_view text) {
        std::cout << text << std::endl;
        Append(std::string(text));
    });
}

ConsoleOverlay::~ConsoleOverlay() {
    console_.SetOutput([](std::string_view text) { std::cout << text << std::endl; });
}

void ConsoleOverlay::SetVisible(bool visible) {
    visible_ = visible;
    focusInput_ = visible;
}

void ConsoleOverlay::Append(std::string line) {
    lines_.push_back(std::move(line));
    while (lines_.size() > kKeptLines) lines_.pop_front();
    scrollToEnd_ = true;
}

void ConsoleOverlay::Submit(const std::string& line) {
    if (line.empty()) return;
    Append("> " + line);
    console_.Enqueue(line);
}

void ConsoleOverlay::Draw() {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(0.f, display.y * 0.6f), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(display.x, display.y * 0.4f), ImGuiCond_Always);
    const auto flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin("Console", nullptr, flags)) {
        const float inputHeight = ImGui::GetFrameHeightWithSpacing();
        ImGui::BeginChild("output", ImVec2(0.f, -inputHeight));
        for (const std::string& line : lines_) ImGui::TextUnformatted(line.c_str());
        if (scrollToEnd_) ImGui::SetScrollHereY(1.f);
        scrollToEnd_ = false;
        ImGui::EndChild();
        if (focusInput_) ImGui::SetKeyboardFocusHere();
        focusInput_ = false;
        ImGui::PushItemWidth(-1.f);
        if (ImGui::InputText("##line", input_.data(), input_.size(), ImGuiInputTextFlags_EnterReturnsTrue)) {
            Submit(input_.data());
            input_.fill('\0');
            focusInput_ = true;
        }
        ImGui::PopItemWidth();
    }
    ImGui::End();
}

}  // namespace engine
