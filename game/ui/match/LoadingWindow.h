#pragma once
// Covers the screen between a side pressed in the menu and the round's countdown: the level
// number over the map's picture, a bar that creeps forward in random steps, and a hint that
// changes every five seconds. Then it hides and hands the match to the game window. Built
// from the layout "UI/LoadingWindow"; the map is loaded before it opens.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowCore.h"

class LoadingWindow : public WindowCore {
public:
    // The loading window the interface holds; null before it is built.
    static LoadingWindow* Find();

    // The next hint to show after `last` among `count`: never the same twice in a row while
    // there are two or more; the one hint there is, or -1 (nothing) when there is none.
    static int NextHint(int count, int last);
    // The bar's fill after `seconds` of moving toward `target`: a full bar per second at most.
    static float StepToward(float fill, float target, float seconds);

    // The bar at 0, the level and the map's picture drawn, the loading sequence started.
    void Show() override;
    void Hide() override;

    float Fill() const { return _progressValue->FillAmount(); }
    float TargetProgress() const { return _targetProgress; }
    const std::string& HintText() const { return _infoLabel->GetText(); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Task Loading();
    engine::Task Hints();
    void HandOver();

    engine::Ref<engine::Image> _progressValue;
    // The map's picture, framed above the bar so its nextbot is never behind it.
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::GameObject> _pictureFrame;
    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::Text> _infoLabel;
    engine::Ref<engine::Text> _mapLabel;
    std::vector<std::string> _randomWords;
    float _targetProgress = 0.f;
};
