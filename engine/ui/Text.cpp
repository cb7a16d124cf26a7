#include "engine/ui/Text.h"

#include <string_view>
#include <vector>

#include <imgui.h>

#include "engine/ui/Fonts.h"

namespace engine {

namespace {

// The text split at new lines and, when wrapping, at the width.
std::vector<std::string_view> Lines(const ImFont& font, float size, std::string_view text,
                                    float wrapWidth) {
    std::vector<std::string_view> lines;
    const float scale = size / font.FontSize;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p <= end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
        if (wrapWidth > 0.f && lineEnd > p) {
            const char* cut = font.CalcWordWrapPositionA(scale, p, lineEnd, wrapWidth);
            if (cut > p && cut < lineEnd) lineEnd = cut;
        }
        lines.emplace_back(p, static_cast<std::size_t>(lineEnd - p));
        if (lineEnd >= end) break;
        p = *lineEnd == '\n' ? lineEnd + 1 : lineEnd;
        while (p < end && *p == ' ') ++p;  // a wrapped line does not start with a space
    }
    return lines;
}

}  // namespace

void Text::SetText(std::string text) {
    Fonts::AddText(text);
    text_ = std::move(text);
}

void Text::Draw(const DrawContext& context) const {
    if (text_.empty()) return;
    ImFont* font = ImGui::GetFont();
    const float size = fontSize_ * context.pixelsPerUnit;
    const UiRect& r = context.rect;
    const auto lines = Lines(*font, size, text_, wrap_ ? r.Width() : 0.f);
    const float lineHeight = size;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float y = r.min.y + (r.Height() - blockHeight) * AnchorDown(alignment_);
    const unsigned color = PackedColor(context.alpha);
    for (std::string_view line : lines) {
        const char* begin = line.data();
        const char* end = begin + line.size();
        const float width = font->CalcTextSizeA(size, 1e30f, 0.f, begin, end).x;
        const float x = r.min.x + (r.Width() - width) * AnchorAcross(alignment_);
        context.list.AddText(font, size, ImVec2(x, y), color, begin, end);
        y += lineHeight;
    }
}

}  // namespace engine
