/*
 * Splits a string into lines, places them in the widget's rectangle by its alignment and adds them
 * to the ImGui draw list. Draw computes one Layout and reuses it for the shadow, then the outline,
 * then the face, so later passes cover earlier ones. LineCount runs the same splitter in unscaled
 * units, while LayOut scales the font size to pixels. The Layout's lines are views into text_, so
 * it must not outlive a change of the text.
 */
#include "engine/ui/Text.h"

#include <string_view>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/ui/Fonts.h"
#include "engine/ui/GlyphOutline.h"

namespace engine {

namespace {

// The text split at new lines and, when wrapping, at the width.
std::vector<std::string_view> Lines(const ImFont& font, float size, std::string_view text,
                                    float wrapWidth) {
    std::vector<std::string_view> lines;
    const float scale = size / font.FontSize;
    const char* p = text.data();
    const char* end = p + text.size();
    // Runs once more when p reaches the end after a new line, so "a\n" gives two lines, the second
    // empty.
    while (p <= end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
        if (wrapWidth > 0.f && lineEnd > p) {
            const char* cut = font.CalcWordWrapPositionA(scale, p, lineEnd, wrapWidth);
            // A cut at p would make no progress and loop forever, so the rest of the line is then
            // kept whole.
            if (cut > p && cut < lineEnd) lineEnd = cut;
        }
        lines.emplace_back(p, static_cast<std::size_t>(lineEnd - p));
        if (lineEnd >= end) break;
        p = *lineEnd == '\n' ? lineEnd + 1 : lineEnd;
        while (p < end && *p == ' ') ++p;  // a wrapped line does not start with a space
    }
    return lines;
}

// CJK scripts, kana and hangul, from the radicals up to the compatibility forms.
bool HasCjk(std::string_view utf8) {
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, p, end);
        if (length == 0) break;
        p += length;
        if ((c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
            (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
            (c >= 0xFF00 && c <= 0xFFEF))
            return true;
    }
    return false;
}

}  // namespace

void Text::SetText(std::string text) {
    // This call and the next read the string, so they come before the move empties it.
    Fonts::AddText(text);
    hasCjk_ = HasCjk(text);
    text_ = std::move(text);
}

int Text::LineCount(float width) const {
    const ImGuiContext* gui = ImGui::GetCurrentContext();
    if (!gui || !gui->Font || text_.empty()) return 1;
    return static_cast<int>(Lines(*gui->Font, DrawnFontSize(), text_, wrap_ ? width : 0.f).size());
}

void Text::Draw(const DrawContext& context) const {
    if (text_.empty()) return;
    const float ppu = context.pixelsPerUnit;
    // Laid out once: the shadow and the outline are the same lines moved or grown.
    const Layout layout = LayOut(context);
    // Offsets are in units with y up while the screen has y down, hence the minus sign.
    if (shadow_.color.a > 0.f)
        DrawLines(context, layout, {shadow_.offset.x * ppu, -shadow_.offset.y * ppu},
                  Packed(shadow_.color, context.alpha));
    if (outline_.color.a > 0.f && outline_.width > 0.f) {
        const unsigned color = Packed(outline_.color, context.alpha);
        const float w = outline_.width * ppu;
        if (GlyphOutline::Fits(w, layout.size)) {
            // Taken before the glyphs are added, so it is the index of this pass's first vertex.
            const int first = context.list.VtxBuffer.Size;
            DrawLines(context, layout, Vec2(0.f), color);
            GlyphOutline::Widen(context.list, first, w);
        } else {
            // Scaling by 0.7071 keeps the diagonal copies at distance w too: a w of 2 gives 1.41
            // on both axes.
            const float d = w * 0.7071f;
            for (Vec2 offset : {Vec2(w, 0.f), Vec2(-w, 0.f), Vec2(0.f, w), Vec2(0.f, -w),
                                Vec2(d, d), Vec2(-d, d), Vec2(d, -d), Vec2(-d, -d)})
                DrawLines(context, layout, offset, color);
        }
    }
    DrawLines(context, layout, Vec2(0.f), PackedColor(context.alpha));
}

Text::Layout Text::LayOut(const DrawContext& context) const {
    Layout layout;
    layout.font = ImGui::GetFont();
    layout.size = DrawnFontSize() * context.pixelsPerUnit;
    const UiRect& r = context.rect;
    const auto lines = Lines(*layout.font, layout.size, text_, wrap_ ? r.Width() : 0.f);
    const float blockHeight = layout.size * static_cast<float>(lines.size());
    // The alignment takes its share of the spare height: two lines of 20 in a height of 100 leave
    // 60. Text taller than the rectangle makes it negative.
    layout.top = (r.Height() - blockHeight) * AnchorDown(alignment_);
    for (std::string_view line : lines) {
        const char* begin = line.data();
        const char* end = begin + line.size();
        // The lines are already split, so a huge limit and a wrap width of 0 measure them whole.
        const float width = layout.font->CalcTextSizeA(layout.size, 1e30f, 0.f, begin, end).x;
        layout.lines.push_back({line, (r.Width() - width) * AnchorAcross(alignment_)});
    }
    return layout;
}

// Adds up in the order a layout of the moved rectangle would, so a copy lands on the pixels
// it always did.
void Text::DrawLines(const DrawContext& context, const Layout& layout, Vec2 offset,
                     unsigned color) const {
    const UiRect r{context.rect.min + offset, context.rect.max + offset};
    float y = r.min.y + layout.top;
    for (const auto& [line, across] : layout.lines) {
        context.list.AddText(layout.font, layout.size, ImVec2(r.min.x + across, y), color,
                             line.data(), line.data() + line.size());
        y += layout.size;
    }
}

}  // namespace engine
