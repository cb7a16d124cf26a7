#pragma once
// The picture of the held weapon, on the Image of its own object, painted in `imageColor`;
// hidden with empty hands or a weapon without a picture.
#include "engine/core/Math.h"
#include "kit/ui/Element.h"

namespace engine {
class Image;
}

namespace kit {

class ImageWeapon : public Element {
public:
    engine::Vec4 imageColor{1.f};
    void Redraw();

protected:
    void Awake() override;
    void Tick(const WeaponBehaviour* weapon) override;

private:
    engine::Image* _image = nullptr;
    const WeaponBehaviour* _shown = nullptr;
    bool _drawn = false;  // _shown is on the image
};

}  // namespace kit
