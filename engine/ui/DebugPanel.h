#pragma once
// The debug options panel: objects register read-outs, number fields with ranges and
// buttons, grouped by category; the panel lists categories and their entries in the order
// they were first registered. It is an ImGui window drawn by the UiSystem while visible
// (F1, or the console's `debug`). Registration lasts for the process (Clear forgets it).
// It is sized in dp like the game's own windows, so it reads and takes a finger on a phone as
// well as on a desktop, and dressed in the colours the game gives it. A finger dragged over
// its entries scrolls them, as the game's lists do; its title bar moves it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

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
    // How the panel is dressed: the canvas units in one dp, and its colours.
    struct Look {
        float unitsPerDp = 1.f;
        Vec4 panel{0.1f, 0.1f, 0.12f, 0.96f};
        Vec4 header{0.2f, 0.22f, 0.3f, 1.f};
        Vec4 button{0.26f, 0.45f, 0.85f, 1.f};
        Vec4 pressed{0.18f, 0.33f, 0.7f, 1.f};
        Vec4 field{0.16f, 0.17f, 0.24f, 1.f};
        Vec4 track{0.3f, 0.33f, 0.46f, 1.f};
        Vec4 text{1.f, 1.f, 1.f, 1.f};
    };
    // Touch targets are this tall, text this large, in dp.
    static constexpr float kTargetDp = 48.f;
    static constexpr float kTextDp = 14.f;
    // A drag over the entries becomes a scroll once it has moved this far.
    static constexpr float kScrollSlopDp = 8.f;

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
    static void SetLook(const Look& look) { look_ = look; }
    static const Look& GetLook() { return look_; }
    // The ImGui window; called inside an ImGui frame, with the screen pixels in one canvas
    // unit. It takes the left of the screen, and its place again whenever that scale changes.
    static void Draw(float pixelsPerUnit);

private:
    static Category& CategoryNamed(const std::string& name);
    static void DrawEntry(const Entry& entry);
    static void DragToScroll(float pixelsPerDp);

    static inline std::vector<Category> categories_;
    static inline bool visible_ = false;
    static Look look_;
    static inline float placedAtPixelsPerDp_ = 0.f;
    static inline bool numberHeld_ = false;     // a number field has the finger this frame
    static inline bool dragOnEntries_ = false;  // the finger went down over the entries
    static inline bool scrolling_ = false;
};

}  // namespace engine
