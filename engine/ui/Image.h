#pragma once
// A rectangle of colour, or a sprite tinted by the colour. A filled image shows only part of
// itself: from the left (horizontal), from the bottom (vertical) or clockwise from the top
// (radial 360), in proportion to the fill amount.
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

    void Draw(const DrawContext& context) const override;

private:
    void DrawRadial(const DrawContext& context, unsigned color) const;

    Sprite sprite_;
    FillMethod fill_ = FillMethod::None;
    float fillAmount_ = 1.f;
};

}  // namespace engine
