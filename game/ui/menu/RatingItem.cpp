/*
 * Draws one line of the rating from a user's record. Bind looks up the labels and images by path
 * and must run before Set, which writes to whatever was found and skips the rest. Set copies the
 * record, so later changes to the score show only after another Set; SetPos alone renumbers the
 * row.
 */
#include "game/ui/menu/RatingItem.h"

#include "engine/core/GameObject.h"
#include "game/data/Configuration.h"
#include "game/tools/Assets.h"

namespace {

template <class T>
T* PartOf(const engine::GameObject& row, std::string_view path) {
    const engine::GameObject* object = row.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void RatingItem::Bind() {
    const engine::GameObject& row = GetGameObject();
    _posLabel = {PartOf<engine::Text>(row, "MedalIcon/PosLabel"),
                 PartOf<engine::Text>(row, "PosNumber")};
    _nameLabel = PartOf<engine::Text>(row, "NameLabel");
    _levelLabel = PartOf<engine::Text>(row, "LevelLabel");
    _coinsLabel = PartOf<engine::Text>(row, "CoinsLabel");
    _survivalTimeLabel = PartOf<engine::Text>(row, "SurvivalTimeLabel");
    _scoreLabel = PartOf<engine::Text>(row, "ScoreLabel");
    _medalIcon = PartOf<engine::Image>(row, "MedalIcon");
    _playerSelector = row.Find("PlayerSelector");
}

void RatingItem::Set(const Saves::UserDataPreset& user, int pos) {
    // Copied before IsUser is asked, since that compares the nickname in the copy.
    _userData = user;
    SetPos(pos);
    const bool own = IsUser();
    const std::pair<engine::Text*, std::string> texts[] = {
        {_nameLabel.Get(), own ? Saves::PlayerName() : user.Nickname},
        {_levelLabel.Get(), std::to_string(user.Level)},
        {_coinsLabel.Get(), std::to_string(user.Coins)},
        {_survivalTimeLabel.Get(), std::to_string(user.SurvivalTime)},
        {_scoreLabel.Get(), std::to_string(user.GetScore())},
    };
    for (const auto& [label, text] : texts)
        if (label) label->SetText(text);
    if (_playerSelector) _playerSelector->SetActive(own);
}

void RatingItem::SetPos(int pos) {
    _pos = pos;
    for (const auto& label : _posLabel)
        if (label) label->SetText(std::to_string(pos));
    const Configuration* config = Configuration::Data();
    // A medal needs both a place from 1 to 3 and an icon for it: with two icons, place 2 takes
    // index 1, and place 3 falls back to the plain number.
    const bool medal =
        pos >= 1 && pos <= 3 && config && static_cast<int>(config->MedalsIcons().size()) >= pos;
    if (_medalIcon) {
        _medalIcon->GetGameObject().SetActive(medal);
        if (medal) _medalIcon->SetSprite({Assets::Picture(config->MedalsIcons()[pos - 1])});
    }
    if (_posLabel[1]) _posLabel[1]->GetGameObject().SetActive(!medal);
}
