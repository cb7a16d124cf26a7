#pragma once
// Paints the menu's small pictures: side icons, coin, medals, rank badges, weapons, human skins.
#include <string>

#include "content/generators/Canvas.h"

namespace content {

class IconPainter {
public:
    static void SideHuman(Canvas& canvas);
    static void SideNextbot(Canvas& canvas);
    static void Coin(Canvas& canvas);
    // place is 1, 2 or 3 (gold, silver, bronze).
    static void Medal(Canvas& canvas, int place);
    // Higher tiers get richer metals and more chevrons; the nextbot side uses a spiked badge.
    static void Rank(Canvas& canvas, bool nextbotSide, int tier);
    // kind is a store category name ("Pistol" … "Shotgun"); variant tints the body.
    static void Weapon(Canvas& canvas, const std::string& kind, int variant);
    static void EmptyWeapon(Canvas& canvas);
    static void HumanSkin(Canvas& canvas, int index);

private:
    static void Person(Canvas& canvas, engine::Vec2 centre, float scale, Rgba shirt, Rgba skin);
};

}  // namespace content
