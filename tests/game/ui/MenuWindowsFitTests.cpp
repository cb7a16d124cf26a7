// The menu-side windows read on every screen shape: nothing drawn over the words and numbers
// it belongs to, the gold shown once, and the world dimmed behind a round's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/Saves.h"
#include "game/tools/orvik/UITools.h"
#include "game/ui/match/RespawnWindow.h"
#include "game/ui/menu/MoneyHolder.h"
#include "game/ui/menu/RatingWindow.h"
#include "game/ui/menu/RewardButton.h"
#include "game/ui/menu/RouletteWindow.h"
#include "tests/game/ui/WindowFitFixture.h"

using engine::UiRect;

namespace {

std::string Shape(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

UiRect RectOf(const engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->ScreenRect();
}

// `inner` lies within `outer`, `inset` pixels clear of its top and bottom.
bool WithinRow(const UiRect& inner, const UiRect& outer, float inset = 0.f) {
    return inner.min.y >= outer.min.y + inset && inner.max.y <= outer.max.y - inset &&
           inner.min.x >= outer.min.x && inner.max.x <= outer.max.x;
}

// The wheel shows the gold in the pill over every window and nowhere else, and every sector,
// the one the spin never stops on too, carries a caption inside its tile.
TEST_F(WindowFit, TheWheelShowsTheGoldOnceAndEverySectorReads) {
    Saves::Coins() = 5000;
    MoneyHolder::Instance()->Redraw();
    RouletteWindow& wheel = *RouletteWindow::Find();
    const std::string gold = Orvik::UI::Tools::UITools::ToMoneyFormat(Saves::Coins());
    for (const auto& [width, height] : kScreens) {
        UseScreen(width, height);
        wheel.Show();
        Frame();
        Relayout();
        const std::string shape = Shape(width, height);
        for (const auto* text : wheel.GetComponentsInChildren<engine::Text>(false))
            EXPECT_NE(text->GetText(), gold) << text->GetGameObject().Name() << " at " << shape;
        EXPECT_EQ(Widget<engine::Text>("MoneyLabel").GetText(), gold);
        for (int i = 0; i < RouletteWindow::kSectors; ++i) {
            const engine::GameObject* sector = wheel.GetGameObject().Find(
                "Backdrop/RoulettePanel/Wheel/Sector" + std::to_string(i));
            ASSERT_NE(sector, nullptr) << i;
            const engine::GameObject* caption = sector->Find("Caption");
            ASSERT_NE(caption, nullptr) << i;
            EXPECT_TRUE(caption->ActiveInHierarchy()) << i;
            EXPECT_FALSE(caption->GetComponent<engine::Text>()->GetText().empty()) << i;
            const UiRect tile = RectOf(*sector), words = RectOf(*caption);
            EXPECT_TRUE(words.min.y >= tile.min.y && words.max.y <= tile.max.y &&
                        tile.Contains(words.Center()))
                << "sector " << i << " at " << shape;
        }
        wheel.Hide();
        Frame();
    }
}

}  // namespace
