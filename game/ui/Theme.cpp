/*
 * Turns the theme's JSON into colours, sizes and styles that are looked up by name, with lengths
 * already in canvas units. Current reads the document once through Read and Parse and keeps the
 * result in Loaded until Reload drops it. Parse fills the theme in stages, each using the ones
 * before: the unit factor, the palette, the type scale, then the styles. Problems are collected in
 * a list instead of stopping the parse, and Read logs them.
 */
#include "game/ui/Theme.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/ui/FieldReader.h"

using engine::Vec2;
using engine::Vec4;
using Json = nlohmann::json;

namespace {

// An empty optional means "not read yet". As a local static it is constructed on the first call,
// whatever the order of other statics.
std::optional<Theme>& Loaded() {
    static std::optional<Theme> theme;
    return theme;
}

Theme Read() {
    std::vector<std::string> problems;
    const std::optional<std::string> text = engine::Resources::LoadText(std::string(Theme::kPath));
    // With exceptions off, malformed text gives a discarded value instead of a throw. It is then
    // parsed as null, so broken JSON logs two problems, "not valid JSON" and "not a JSON object",
    // while a missing text logs just the second.
    Json document = text ? Json::parse(*text, nullptr, false) : Json();
    if (text && document.is_discarded()) problems.push_back("not valid JSON");
    Theme theme = Theme::Parse(document.is_discarded() ? Json() : document, problems);
    for (const std::string& problem : problems)
        engine::Log::Error("theme ", Theme::kPath, ": ", problem);
    return theme;
}

// An absent object gives the engine's default shadow; a present one without a colour gets a fully
// transparent one.
engine::Image::Shadow ReadShadow(const Json* object, const std::string& where, const Theme& theme,
                                 std::vector<std::string>& problems) {
    engine::Image::Shadow shadow;
    if (!object) return shadow;
    FieldReader fields(*object, where, problems);
    shadow.color = fields.Color("color", theme).value_or(Vec4(0.f));
    // Dp(1) is the unit factor, which scales both components at once: at the default of about
    // 2.63, an offset of {0, 2} becomes about {0, 5.26}.
    shadow.offset = theme.Dp(1.f) * fields.Pair("offset").value_or(Vec2(0.f));
    shadow.softness = theme.Dp(fields.Number("softness").value_or(0.f));
    shadow.spread = theme.Dp(fields.Number("spread").value_or(0.f));
    fields.RejectUnread();
    return shadow;
}

engine::Text::Effect ReadEffect(const Json* object, const std::string& where, const Theme& theme,
                                std::vector<std::string>& problems) {
    engine::Text::Effect effect;
    if (!object) return effect;
    FieldReader fields(*object, where, problems);
    effect.color = fields.Color("color", theme).value_or(Vec4(0.f));
    effect.width = theme.Dp(fields.Number("width").value_or(0.f));
    effect.offset = theme.Dp(1.f) * fields.Pair("offset").value_or(Vec2(0.f));
    fields.RejectUnread();
    return effect;
}

// Takes the caller's reader, so problems carry the style's own path. RejectUnread must stay last,
// after every known field has been asked for; a new field has to be read above it.
Theme::Style ReadStyle(FieldReader& fields, const Theme& theme,
                       std::vector<std::string>& problems) {
    Theme::Style style;
    const std::string& where = fields.Where();
    // Colours and the font size stay empty when not given, so a user of the style can tell "unset"
    // from a real value; lengths fall back to 0.
    style.color = fields.Color("color", theme);
    style.bottomColor = fields.Color("bottomColor", theme);
    style.radius = theme.Dp(fields.Number("radius").value_or(0.f));
    if (const Json* border = fields.Object("border")) {
        // A nested object has its own reader, and so needs its own RejectUnread.
        FieldReader b(*border, where + "/border", problems);
        style.border = {b.Color("color", theme).value_or(Vec4(0.f)),
                        theme.Dp(b.Number("width").value_or(0.f))};
        b.RejectUnread();
    }
    style.shadow = ReadShadow(fields.Object("shadow"), where + "/shadow", theme, problems);
    style.pressedTint = fields.Color("pressedTint", theme);
    style.disabledTint = fields.Color("disabledTint", theme);
    style.textColor = fields.Color("textColor", theme);
    style.fontSize = fields.FontSize("fontSize", theme);
    style.outline = ReadEffect(fields.Object("outline"), where + "/outline", theme, problems);
    style.textShadow =
        ReadEffect(fields.Object("textShadow"), where + "/textShadow", theme, problems);
    // Just the name is kept here; Parse checks that it exists once all styles are read.
    style.label = fields.String("label").value_or("");
    style.iconColor = fields.Color("iconColor", theme);
    style.checkColor = fields.Color("checkColor", theme);
    style.knobColor = fields.Color("knobColor", theme);
    fields.RejectUnread();
    return style;
}

}  // namespace

// A failed read is kept too, so its errors are logged once and not on each call.
const Theme& Theme::Current() {
    if (!Loaded()) Loaded() = Read();
    return *Loaded();
}

// Destroys the stored theme: references from Current and pointers from FindStyle taken before this
// must not be used afterwards.
void Theme::Reload() {
    Loaded().reset();
}

Theme Theme::Parse(const Json& document, std::vector<std::string>& problems) {
    Theme theme;
    if (!document.is_object()) {
        problems.push_back("not a JSON object");
        return theme;
    }
    FieldReader fields(document, "theme", problems);
    // Has to come before any Dp call on this theme, since Dp multiplies by it: with a factor of 2,
    // a size of 18 is stored as 36.
    theme.unitsPerDp_ = fields.Number("unitsPerDp").value_or(kDefaultUnitsPerDp);
    theme.cjkExtraSize_ = theme.Dp(fields.Number("cjkExtra").value_or(0.f));
    if (const Json* palette = fields.Object("palette")) {
        FieldReader colours(*palette, "palette", problems);
        // The reader is given the theme as filled so far. An entry that yields no colour is left
        // out of the palette, and the rest go on.
        for (const auto& [name, value] : palette->items())
            if (auto c = colours.Color(name.c_str(), theme)) theme.palette_[name] = *c;
    }
    if (const Json* scale = fields.Object("typeScale")) {
        FieldReader sizes(*scale, "typeScale", problems);
        for (const auto& [name, value] : scale->items())
            if (auto size = sizes.Number(name.c_str())) theme.typeScale_[name] = theme.Dp(*size);
    }
    if (const Json* styles = fields.Object("styles")) {
        for (const auto& [name, value] : styles->items()) {
            FieldReader style(value, "styles/" + name, problems);
            // The problem is noted but the style is still stored, so labels that name it are not
            // reported as well.
            if (!value.is_object()) style.Problem("must be an object");
            theme.styles_[name] = ReadStyle(style, theme, problems);
        }
    }
    // A second pass, because a label may name a style that comes later: "Button" is read before a
    // "Caption" it refers to. An unknown label is reported, yet stays in the style.
    for (const auto& [name, style] : theme.styles_)
        if (!style.label.empty() && !theme.styles_.contains(style.label))
            problems.push_back("styles/" + name + ": \"label\": no style named " + style.label);
    fields.RejectUnread();
    return theme;
}

std::optional<Vec4> Theme::Color(std::string_view name) const {
    const auto it = palette_.find(name);
    return it != palette_.end() ? std::optional(it->second) : std::nullopt;
}

std::optional<float> Theme::FontSize(std::string_view name) const {
    const auto it = typeScale_.find(name);
    return it != typeScale_.end() ? std::optional(it->second) : std::nullopt;
}

// The pointer leads into this theme's own map and lives no longer than the theme; null for an
// unknown name.
const Theme::Style* Theme::FindStyle(std::string_view name) const {
    const auto it = styles_.find(name);
    return it != styles_.end() ? &it->second : nullptr;
}

namespace {

// Undoes the sRGB curve per channel, linear near black and a power above, then weighs the
// channels. The weights add up to 1, so white gives 1 and black 0; alpha is ignored.
float Luminance(Vec4 c) {
    auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

}  // namespace

float ContrastRatio(Vec4 a, Vec4 b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    // Taking the larger over the smaller makes the order of arguments irrelevant, and 0.05 keeps
    // the divisor above zero. White on black is 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
