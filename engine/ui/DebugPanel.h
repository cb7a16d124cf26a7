#pragma once
// The debug options panel: objects register read-outs, number fields with ranges and
// buttons, grouped by category; the panel lists categories and their entries in the order
// they were first registered. It is an ImGui window drawn by the UiSystem while visible
// (F1, or the console's `debug`). Registration lasts for the process (Clear forgets it).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class DebugPanel {
public:
    enum class Kind { Readout, Number, Button };
    struct Entry {
        Entry(Kind k, std::string n) : kind(k), name(std::move(n)) {}
        Kind kind;
        std::string name;
        std::function<std::string()> text;  // read-outs
        std::function<float()> get;         // number fields
        std::function<void(float)> set;
        float min = 0.f;
        float max = 0.f;
        bool whole = false;            // typed as a whole number rather than slid
        std::function<void()> action;  // buttons
    };
    struct Category {
        std::string name;
        std::vector<Entry> entries;
    };

    static void AddReadout(const std::string& category, std::string name,
                           std::function<std::string()> getter);
    // A slider over [min, max]; a whole-number field with steps of one when `whole`.
    static void AddNumber(const std::string& category, std::string name,
                          std::function<float()> getter, std::function<void(float)> setter,
                          float min, float max, bool whole = false);
    static void AddButton(const std::string& category, std::string name,
                          std::function<void()> action);
    static const std::vector<Category>& Categories() { return categories_; }
    // Runs the button `name` of any category; false when there is none.
    static bool Press(const std::string& name);
    static void Clear() { categories_.clear(); }

    static bool Visible() { return visible_; }
    static void SetVisible(bool visible) { visible_ = visible; }
    // The ImGui window; called inside an ImGui frame.
    static void Draw();

private:
    static Category& CategoryNamed(const std::string& name);
    static void DrawEntry(const Entry& entry);

    static inline std::vector<Category> categories_;
    static inline bool visible_ = false;
};

}  // namespace engine
