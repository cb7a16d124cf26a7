#pragma once
// The one look every window layout uses, read from "UI/Theme": a palette of named colours, a
// type scale of named sizes, and named styles that dress a widget (fill, rounded corners,
// border, shadow, pressed and disabled tints, its text and the colours of its parts).
// Lengths in the theme and the layouts are density-independent units: the canvas is 1080
// units tall and stands for a phone held sideways, 411 dp tall, so one dp is about 2.6 units
// on every screen. A theme file that cannot be read leaves plain white defaults, logged.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Theme {
public:
    // Every length is in canvas units here; the file gives them in dp.
    struct Style {
        std::optional<engine::Vec4> color;
        std::optional<engine::Vec4> bottomColor;
        float radius = 0.f;
        engine::Image::Border border;
        engine::Image::Shadow shadow;
        std::optional<engine::Vec4> pressedTint;
        std::optional<engine::Vec4> disabledTint;
        std::optional<engine::Vec4> textColor;
        std::optional<float> fontSize;
        engine::Text::Effect outline;
        engine::Text::Effect textShadow;
        std::string label;  // the style of a button's or a row's text
        std::optional<engine::Vec4> iconColor;
        std::optional<engine::Vec4> checkColor;  // a toggle's on state, a slider's fill
        std::optional<engine::Vec4> knobColor;
    };

    static constexpr std::string_view kPath = "UI/Theme";
    static constexpr float kDefaultUnitsPerDp = 1080.f / 411.f;

    // The shipped theme, read on first use from the resources' content folder.
    static const Theme& Current();
    // Forgets the theme read, so the next Current reads it again (another content folder).
    static void Reload();
    // A theme from its document; what is wrong is added to `problems` as "<field>: <reason>".
    static Theme Parse(const nlohmann::json& document, std::vector<std::string>& problems);

    float UnitsPerDp() const { return unitsPerDp_; }
    float Dp(float dp) const { return dp * unitsPerDp_; }
    // CJK texts are drawn this much larger (canvas units).
    float CjkExtraSize() const { return cjkExtraSize_; }
    std::optional<engine::Vec4> Color(std::string_view name) const;
    // A size of the type scale in canvas units.
    std::optional<float> FontSize(std::string_view name) const;
    const Style* FindStyle(std::string_view name) const;
    const std::map<std::string, Style, std::less<>>& Styles() const { return styles_; }

private:
    float unitsPerDp_ = kDefaultUnitsPerDp;
    float cjkExtraSize_ = 0.f;
    std::map<std::string, engine::Vec4, std::less<>> palette_;
    std::map<std::string, float, std::less<>> typeScale_;
    std::map<std::string, Style, std::less<>> styles_;
};

// The WCAG contrast ratio of two opaque colours (1 to 21).
float ContrastRatio(engine::Vec4 a, engine::Vec4 b);
