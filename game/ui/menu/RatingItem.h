#pragma once
// One row of the rating list: place (a medal for the first three), name, level, gold,
// survival time and score; the user's own row is highlighted and shows the player's name.
// Built from the layout "UI/RatingItem".
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Saves.h"

class RatingItem : public engine::Component {
public:
    // The nickname that marks the user's own entry.
    static constexpr std::string_view kPlayerNickname = "Player";

    // Finds the row's parts by name; the row's layout must have been placed under it.
    void Bind();
    void Set(const Saves::UserDataPreset& user, int pos);
    // Every place text shows `pos`; places 1 to 3 show their medal instead of the plain number.
    void SetPos(int pos);

    int Pos() const { return _pos; }
    bool IsUser() const { return _userData.Nickname == kPlayerNickname; }
    const Saves::UserDataPreset& UserData() const { return _userData; }
    bool MedalShown() const { return _medalIcon && _medalIcon->GetGameObject().ActiveSelf(); }
    const std::string& Name() const {
        return _nameLabel ? _nameLabel->GetText() : _userData.Nickname;
    }

private:
    // [0] stands on the medal, [1] is the plain number shown without one.
    std::array<engine::Ref<engine::Text>, 2> _posLabel;
    engine::Ref<engine::Text> _nameLabel;
    engine::Ref<engine::Text> _levelLabel;
    engine::Ref<engine::Text> _coinsLabel;
    engine::Ref<engine::Text> _survivalTimeLabel;
    engine::Ref<engine::Text> _scoreLabel;
    engine::Ref<engine::Image> _medalIcon;
    engine::Ref<engine::GameObject> _playerSelector;
    Saves::UserDataPreset _userData;
    int _pos = 0;
};
