#pragma once
// A magazine attachment: how many rounds it holds and the picture the interface shows.
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace kit {

class MagazineBehaviour : public engine::Component {
public:
    virtual int GetAmmunitionTotal() const = 0;
    virtual const engine::Sprite& GetSprite() const = 0;
};

// The kit's magazine: a capacity and a picture.
class Magazine : public MagazineBehaviour {
public:
    int GetAmmunitionTotal() const override { return _ammunitionTotal; }
    int SetAmmunitionTotal(int count) { return _ammunitionTotal = count; }
    const engine::Sprite& GetSprite() const override { return sprite; }

    engine::Sprite sprite;

protected:
    int _ammunitionTotal = 30;
};

}  // namespace kit
