#pragma once
// A UTF-8 label: font size in canvas units, colour, alignment in its rectangle, and word
// wrapping at the rectangle's width. Setting a text registers its characters with Fonts.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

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

    void Draw(const DrawContext& context) const override;

private:
    std::string text_;
    float fontSize_ = 36.f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
};

}  // namespace engine
