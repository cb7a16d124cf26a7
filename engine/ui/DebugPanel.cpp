#include "engine/ui/DebugPanel.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

DebugPanel::Category& DebugPanel::CategoryNamed(const std::string& name) {
    for (Category& c : categories_)
        if (c.name == name) return c;
    return categories_.emplace_back(Category{name, {}});
}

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
                int value = static_cast<int>(entry.get());
                if (ImGui::InputInt(entry.name.c_str(), &value))
                    entry.set(std::clamp(static_cast<float>(value), entry.min, entry.max));
                break;
            }
            float value = entry.get();
            if (ImGui::SliderFloat(entry.name.c_str(), &value, entry.min, entry.max))
                entry.set(value);
            break;
        }
        case Kind::Button:
            if (ImGui::Button(entry.name.c_str())) entry.action();
            break;
    }
}

void DebugPanel::Draw() {
    ImGui::SetNextWindowPos(ImVec2(20.f, 20.f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420.f, 480.f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug", &visible_)) {
        for (const Category& c : categories_) {
            if (!ImGui::CollapsingHeader(c.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            ImGui::PushID(c.name.c_str());
            for (const Entry& e : c.entries) DrawEntry(e);
            ImGui::PopID();
        }
    }
    ImGui::End();
}

}  // namespace engine
