#pragma once
// A UTF-8 label: font size in canvas units, colour, alignment in its rectangle, and word
// wrapping at the rectangle's width. Setting a text registers its characters with Fonts.
// CJK glyphs read smaller than Latin ones at one size, so a text holding any is drawn
// `cjkExtraSize` larger. An outline and a drop shadow keep text legible over the 3D world.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

struct ImFont;

namespace engine {

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text) { SetText(std::move(text)); }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    void SetCjkExtraSize(float size) { cjkExtraSize_ = size; }
    // The size the text is drawn at: the font size, plus the CJK extra when it holds CJK.
    float DrawnFontSize() const { return fontSize_ + (hasCjk_ ? cjkExtraSize_ : 0.f); }
    // The lines the text takes at `width` canvas units, as it is drawn; one without a UI font
    // yet (headless runs).
    int LineCount(float width) const;

    struct Effect {
        Vec4 color{0.f};
        float width = 0.f;  // outline: canvas units around each glyph
        Vec2 offset{0.f};   // shadow: canvas units, y up
    };
    const Effect& Outline() const { return outline_; }
    void SetOutline(Effect outline) { outline_ = outline; }
    const Effect& Shadow() const { return shadow_; }
    void SetShadow(Effect shadow) { shadow_ = shadow; }

    void Draw(const DrawContext& context) const override;

private:
    // The lines of the text at the size it is drawn, and where they start in its rectangle.
    struct Layout {
        struct Line {
            std::string_view text;
            float across;  // pixels from the rectangle's left edge
        };
        ImFont* font = nullptr;
        float size = 0.f;
        float top = 0.f;  // pixels from the rectangle's top edge to the first line
        std::vector<Line> lines;
    };
    Layout LayOut(const DrawContext& context) const;
    void DrawLines(const DrawContext& context, const Layout& layout, Vec2 offset,
                   unsigned color) const;

    std::string text_;
    float fontSize_ = 36.f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool hasCjk_ = false;
    float cjkExtraSize_ = 0.f;
    Effect outline_;
    Effect shadow_;
};

}  // namespace engine
