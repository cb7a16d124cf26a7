#pragma once
// Tints the whole picture through the renderer's final colour filter: red when the user dies,
// back to normal when the user lives again.
#include "engine/core/Singleton.h"

class ScreenEffects : public engine::Singleton<ScreenEffects> {
public:
    enum class Effects : int { Normal = 0, Death = 1 };

    // At once when `time` <= 0, else over `time` seconds from the colour now; other values of
    // `effect` change nothing.
    void ShowWeaponEffect(Effects effect, float time);
    engine::Vec4 CurrentColor() const;

private:
    void SetColor(engine::Vec4 color);
};
