#pragma once
// One row of a participants' list: the nickname in the participant's colour, its score, a
// highlight on the user's own row and a strike line once the participant is down. Used by
// the in-match list and the round-end scoreboard, each from its own row layout.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class LeaderboardItem : public engine::Component {
public:
    // A row of `layout` ("UI/LeaderboardItem", "UI/LeaderboardRow") made under `parent`; null
    // (logged by the resources) when the layout is missing.
    static LeaderboardItem* Create(const char* layout, engine::GameObject& parent);

    // The faintest a row's text may be on the list's dark panel.
    static constexpr float kLeastLuminance = 0.45f;
    // `colour` mixed toward white just enough to reach `kLeastLuminance`; lighter ones as they are.
    static engine::Vec4 Legible(engine::Vec4 colour);

    // Name and score in `colour` made legible, the score back to 0.
    void Set(const std::string& name, engine::Vec4 colour);
    void RedrawScore(int score);
    void SetIsDead(bool dead);
    void ShowPlayerOutline();

    int ViewScore() const { return _viewScore; }
    bool IsDead() const;
    bool OutlineShown() const;
    std::string Name() const;

private:
    void Bind();

    engine::Ref<engine::Text> _nameLabel;
    engine::Ref<engine::Text> _scoreLabel;
    engine::Ref<engine::GameObject> _playerOutline;
    engine::Ref<engine::GameObject> _deadLine;
    int _viewScore = 0;
};
