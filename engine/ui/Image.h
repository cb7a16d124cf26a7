#pragma once
// A rectangle of colour, or a sprite tinted by the colour. A filled image shows only part of
// itself: from the left (horizontal), from the bottom (vertical) or clockwise from the top
// (radial 360), in proportion to the fill amount. With preserve aspect, the sprite keeps its
// proportions, as large as fits and centred in the rectangle.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    FillMethod Fill() const { return fill_; }
    void SetFill(FillMethod fill) { fill_ = fill; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = glm::clamp(amount, 0.f, 1.f); }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    void Draw(const DrawContext& context) const override;

private:
    void DrawRadial(const DrawContext& context, UiRect rect, unsigned color) const;
    // The part of `rect` the picture covers.
    UiRect Fitted(UiRect rect) const;

    Sprite sprite_;
    FillMethod fill_ = FillMethod::None;
    float fillAmount_ = 1.f;
    bool preserveAspect_ = false;
};

}  // namespace engine
