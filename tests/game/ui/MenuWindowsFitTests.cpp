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

// The win's multiplier arrow points at the zone it stands for from below the bar, so the
// zone's label stays in sight wherever the swing is, and it keeps off the gold above and the
// collect button below.
TEST_F(WindowFit, TheMultiplierArrowPointsAtAZoneWithoutCoveringItsLabel) {
    RespawnWindow& window = *RespawnWindow::Find();
    const engine::GameObject& root = window.GetGameObject();
    const struct {
        const char* zone;
        int multiplier;
    } zones[] = {{"ZoneLeftOne", 1},
                 {"ZoneLeftTwo", 2},
                 {"ZoneThree", 3},
                 {"ZoneRightTwo", 2},
                 {"ZoneRightOne", 1}};
    for (const auto& [width, height] : kScreens) {
        UseScreen(width, height);
        // The reward step of a won round, laid out without playing one.
        window.GetGameObject().SetActive(true);
        Control("ActionsPanel", &root).SetActive(false);
        Control("RewardPanel", &root).SetActive(true);
        Control("MultiplierPanel", &root).SetActive(true);
        auto& arrow = Widget<engine::Slider>("ArrowHolder");
        const engine::GameObject& pointer = Control("Handle", &arrow.GetGameObject());
        const std::string shape = Shape(width, height);
        for (float value = 0.01f; value < 1.f; value += 0.049f) {
            arrow.SetValueWithoutNotify(value);
            Relayout();
            const UiRect tip = RectOf(pointer);
            for (const char* covered : {"RewardPill", "RewardButton"})
                EXPECT_TRUE(tip.Intersect(RectOf(Control(covered, &root))).Empty())
                    << covered << " at " << value << " on " << shape;
            // The zone nearest the tip (zones stand 2 dp apart).
            int pointedAt = 0;
            float nearest = 1e9f;
            for (const auto& [zone, multiplier] : zones) {
                const UiRect label = RectOf(Control(std::string(zone) + "Label", &root));
                EXPECT_TRUE(tip.Intersect(label).Empty())
                    << zone << " at " << value << " on " << shape;
                const float x = tip.Center().x;
                const float off = std::max({label.min.x - x, x - label.max.x, 0.f});
                if (off < nearest) {
                    nearest = off;
                    pointedAt = multiplier;
                }
            }
            EXPECT_LE(nearest, Pixels(2.f)) << value << " on " << shape;
            EXPECT_EQ(pointedAt, RewardButton::MultiplierAt(value)) << value << " on " << shape;
        }
        window.GetGameObject().SetActive(false);
        Frame();
    }
}

// The medals of places 1 to 3, ribbon and all, stand inside their rows, from the menu and
// over a round's end (where the list is drawn smaller).
TEST_F(WindowFit, TheTopThreeMedalsStayInsideTheirRows) {
    RatingWindow& rating = *RatingWindow::Find();
    for (const auto& [width, height] : kScreens) {
        UseScreen(width, height);
        for (const bool onWin : {false, true}) {
            onWin ? rating.Show([] {}, true) : rating.Show();
            Frame();
            Relayout();
            const std::string what = Shape(width, height) + (onWin ? " over the round end" : "");
            int medals = 0;
            for (const RatingItem* row : rating.ChampionRows()) {
                const engine::GameObject& item = row->GetGameObject();
                const engine::GameObject* medal = item.Find("MedalIcon");
                ASSERT_NE(medal, nullptr);
                ASSERT_TRUE(medal->ActiveInHierarchy()) << what;
                ++medals;
                const float inset = Pixels(2.f) * (onWin ? 0.87f : 1.f);
                EXPECT_TRUE(WithinRow(RectOf(*medal), RectOf(*item.Find("Back")), inset))
                    << row->Pos() << " at " << what;
            }
            EXPECT_EQ(medals, 3) << what;
            rating.Hide();
            Frame();
        }
    }
}

// The ways to earn gold keep their captions clear of the amounts at their right: a caption too
// long for a narrow panel takes two lines instead of running under "+ gold".
TEST_F(WindowFit, TheStoresGoldLinesKeepTheirCaptionsClearOfTheAmounts) {
    WindowCore& store = *Interface::Instance()->Windows().Store;
    for (const auto& [width, height] : kScreens) {
        UseScreen(width, height);
        store.Show();
        Frame();
        Relayout();
        const std::string shape = Shape(width, height);
        for (const char* line : {"WinLine", "LoseLine", "PickupLine", "QuestLine"}) {
            const engine::GameObject& row = Control(line, &store.GetGameObject());
            const engine::GameObject& caption = Control("Caption", &row);
            const UiRect amount = RectOf(Control(std::string(line) + "Reward", &row));
            EXPECT_LE(RectOf(caption).max.x, amount.min.x - Pixels(8.f) + 1.f)
                << line << " at " << shape;
            EXPECT_TRUE(caption.GetComponent<engine::Text>()->Wrap()) << line;
        }
        store.Hide();
        Frame();
    }
}

// A locked sandbox card darkens and locks the face, and leaves the name below it to read.
TEST_F(WindowFit, ALockedSandboxCardKeepsItsNameInSight) {
    WindowCore& picker = *Interface::Instance()->Windows().Sandbox;
    for (const auto& [width, height] : kScreens) {
        UseScreen(width, height);
        picker.Show();
        Frame();
        Relayout();
        int locked = 0;
        for (auto* rect :
             picker.GetGameObject().GetComponentsInChildren<engine::RectTransform>(false)) {
            if (rect->GetGameObject().Name() != "AdPanel") continue;
            ++locked;
            const engine::GameObject& card = *rect->GetGameObject().Parent();
            const UiRect name = RectOf(*card.Find("TitleLabel"));
            EXPECT_TRUE(rect->ScreenRect().Intersect(name).Empty())
                << card.Find("TitleLabel")->GetComponent<engine::Text>()->GetText() << " at "
                << Shape(width, height);
            EXPECT_FALSE(rect->ScreenRect().Intersect(RectOf(*card.Find("IconHolder"))).Empty());
        }
        EXPECT_GT(locked, 0) << Shape(width, height);
        picker.Hide();
        Frame();
    }
}

// Every window that ends a round lays a dim layer over the whole screen under its panel, as
// the other modal windows do, so the match behind reads as paused.
TEST_F(WindowFit, TheRoundEndWindowsDimTheWorldBehindThem) {
    const Interface::WindowsPreset windows = Interface::Instance()->Windows();
    for (WindowCore* window : {windows.Respawn.Get(), windows.Complete.Get(), windows.Fail.Get(),
                               windows.Scoreboard.Get()}) {
        ASSERT_NE(window, nullptr);
        for (const auto& [width, height] : kScreens) {
            UseScreen(width, height);
            window->GetGameObject().SetActive(true);
            Relayout();
            const std::string what = window->GetGameObject().Name() + " at " + Shape(width, height);
            const engine::GameObject* backdrop = window->GetGameObject().Find("Backdrop");
            ASSERT_NE(backdrop, nullptr) << what;
            const auto* dim = backdrop->GetComponent<engine::Image>();
            ASSERT_NE(dim, nullptr) << what;
            EXPECT_TRUE(backdrop->ActiveInHierarchy()) << what;
            EXPECT_GE(dim->Color().a, 0.5f) << what;
            const UiRect covered = RectOf(*backdrop);
            EXPECT_LE(covered.min.x, 0.f) << what;
            EXPECT_LE(covered.min.y, 0.f) << what;
            EXPECT_GE(covered.max.x, static_cast<float>(width)) << what;
            EXPECT_GE(covered.max.y, static_cast<float>(height)) << what;
            EXPECT_NE(backdrop->Find("Panel"), nullptr) << what;
            window->GetGameObject().SetActive(false);
        }
    }
}

}  // namespace
