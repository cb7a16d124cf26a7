#pragma once
// A rectangle of colour, or a sprite tinted by the colour. A filled image shows only part of
// itself: from the left (horizontal), from the bottom (vertical) or clockwise from the top
// (radial 360), in proportion to the fill amount. With preserve aspect, the sprite keeps its
// proportions, as large as fits and centred in the rectangle.
// A plain-colour image can have rounded corners, a colour that blends towards its bottom
// edge, a border inside its edge and a soft shadow under it, all in canvas units.
#include <algorithm>
#include <optional>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    struct Shadow {
        Vec4 color{0.f};
        Vec2 offset{0.f};      // canvas units, y up
        float softness = 0.f;  // width of the fading edge
        float spread = 0.f;    // grows the shadow beyond the image
    };
    struct Border {
        Vec4 color{0.f};
        float width = 0.f;
    };

    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    FillMethod Fill() const { return fill_; }
    void SetFill(FillMethod fill) { fill_ = fill; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = glm::clamp(amount, 0.f, 1.f); }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = std::max(radius, 0.f); }
    // The colour at the bottom edge; none keeps the colour flat.
    void SetBottomColor(std::optional<Vec4> color) { bottomColor_ = color; }
    const Shadow& GetShadow() const { return shadow_; }
    void SetShadow(Shadow shadow) { shadow_ = shadow; }
    const Border& GetBorder() const { return border_; }
    void SetBorder(Border border) { border_ = border; }

    void Draw(const DrawContext& context) const override;

private:
    void DrawRadial(const DrawContext& context, UiRect rect, unsigned color) const;
    void DrawShape(const DrawContext& context, UiRect filled) const;
    // The part of `rect` the picture covers.
    UiRect Fitted(UiRect rect) const;

    Sprite sprite_;
    FillMethod fill_ = FillMethod::None;
    float fillAmount_ = 1.f;
    bool preserveAspect_ = false;
    float cornerRadius_ = 0.f;
    std::optional<Vec4> bottomColor_;
    Shadow shadow_;
    Border border_;
};

}  // namespace engine
