#pragma once
// The fortune wheel: 300 gold buys a spin; a highlight runs round the ring of eight sectors,
// slowing down along the speed curve, and the sector it stops on pays its prize at once:
//   0 the Buzz SMG (Weapon_11), 1 human rank +50, 2 the pump shotgun (Weapon_16),
//   3 a nextbot skin (the first not owned from index 11), 4 a human skin (from index 3),
//   5 nextbot rank +50, 6 200 gold; 7 is never stopped on (the spin takes one more step).
// The step count is drawn from 60..79, so the odds are 25 % for sector 0, 10 % each for 1-3
// and 15 % each for 4-6. A prize already owned pays nothing. The spin runs on the interface,
// so closing the window does not stop it. Built from the layout "UI/RouletteWindow", sectors
// "Sector0".."Sector7" with a "Highlight" each.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/ui/WindowCore.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class RouletteWindow : public WindowCore {
public:
    static constexpr int kPrice = 300;
    static constexpr int kGoldPrize = 200;
    static constexpr int kRankPrize = 50;
    static constexpr int kFewestSteps = 60;
    static constexpr int kMostSteps = 79;
    static constexpr int kSectors = 8;
    static constexpr int kBlankSector = 7;

    // The wheel the interface holds; null before it is built.
    static RouletteWindow* Find();

    void Show() override;
    void Hide() override;
    // A paid spin (`ad` false); `ad` true does nothing, there being no adverts.
    void Spin(bool ad);
    // Starts the spin on the interface, with a step count drawn from kFewestSteps..kMostSteps.
    void Callback_Spin();

    // The step count a spin draws.
    static int DrawChanges();
    // The steps a spin of `changes` takes on a ring of `sectors` (one more where it would
    // stop on the blank sector), and the sector it stops on.
    static int StepsFor(int changes, int sectors);
    static int StopSector(int changes, int sectors);
    // The speed profile over 0..1: near 1 at the start (fast), 0 at the end (slowest).
    static float SpeedCurve(float t);
    // Pays the prize of `sector`; what was paid as the player reads it, empty for nothing.
    static std::string GrantPrize(int sector);
    // A sector's prize in words; its tile's short caption under the prize's icon.
    static std::string PrizeName(int sector);
    static std::string TileName(int sector);

    bool Spinning() const { return spinning_; }
    int Selected() const { return selected_; }
    const std::string& LastPrize() const { return lastPrize_; }
    int LastSector() const { return lastSector_; }

protected:
    void Awake() override;

private:
    engine::Task SpinTask(int changes);
    void Redraw();
    void Highlight(int sector);
    void ShowPrize(bool shown);

    std::vector<engine::Ref<engine::GameObject>> _items;  // each sector's highlight
    engine::Ref<engine::Button> _goldSpinButton;
    engine::Ref<engine::GameObject> _buttonsRoot;
    engine::Ref<engine::Text> _prizeLabel;
    engine::Ref<engine::GameObject> _prizeCaption;
    engine::Ref<engine::Text> _hubLabel;
    float prizeFontSize_ = 0.f;
    bool spinning_ = false;
    int selected_ = 0;
    int lastSector_ = -1;
    std::string lastPrize_;
};
