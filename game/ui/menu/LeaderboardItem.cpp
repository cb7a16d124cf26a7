/*
 * Builds and updates one row of a participants' list. Create takes the row out of its layout and
 * binds its parts by name; after that the setters write straight to those parts. The dead and
 * outline states are kept in the row's own objects, not in separate fields, while the shown score
 * is also stored as a number for callers to compare. Parts a layout lacks are skipped.
 */
#include "game/ui/menu/LeaderboardItem.h"

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"

namespace {

// Null both for a missing child and for one without text, which is why the labels are checked
// before use.
engine::Text* TextOf(engine::GameObject& row, const char* name) {
    engine::GameObject* object = row.Find(name);
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

LeaderboardItem* LeaderboardItem::Create(const char* layout, engine::GameObject& parent) {
    // A layout comes as a canvas of its own: its row moves into the list, the canvas goes.
    engine::GameObject* canvas = engine::Resources::Instantiate(layout, &parent);
    if (!canvas) return nullptr;
    if (canvas->ChildCount() == 0) {
        engine::Destroy(canvas);
        return nullptr;
    }
    engine::GameObject* row = canvas->Child(0);
    // The row has to leave the canvas before the canvas is destroyed, or it would go with it.
    row->SetParent(&parent, false);
    engine::Destroy(canvas);
    auto* item = row->AddComponent<LeaderboardItem>();
    // Set and the other setters do nothing visible until the parts are bound, so this comes before
    // the row is handed out.
    item->Bind();
    return item;
}

void LeaderboardItem::Bind() {
    engine::GameObject& row = GetGameObject();
    _nameLabel = TextOf(row, "NameLabel");
    _scoreLabel = TextOf(row, "ScoreLabel");
    _playerOutline = row.Find("UserOutline");
    _deadLine = row.Find("DeadLine");
}

// Pure blue has a luminance of 0.0722, so t = 0.3778 / 0.9278, about 0.41, and the result is about
// (0.41, 0.41, 1). The divisor stays above 0.55, because lighter colours have already returned.
engine::Vec4 LeaderboardItem::Legible(engine::Vec4 colour) {
    const float luminance = 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
    if (luminance >= kLeastLuminance) return colour;
    // Mixing by t toward white raises the luminance by (1 - luminance) * t.
    const float t = (kLeastLuminance - luminance) / (1.f - luminance);
    const engine::Vec3 mixed = glm::mix(engine::Vec3(colour), engine::Vec3(1.f), t);
    return {mixed, colour.a};
}

void LeaderboardItem::Set(const std::string& name, engine::Vec4 colour) {
    colour = Legible(colour);
    if (_nameLabel) {
        _nameLabel->SetText(name);
        _nameLabel->SetColor(colour);
    }
    if (_scoreLabel) _scoreLabel->SetColor(colour);
    // Callers with a score to show must call RedrawScore after Set, not before.
    RedrawScore(0);
}

void LeaderboardItem::RedrawScore(int score) {
    _viewScore = score;
    if (_scoreLabel) _scoreLabel->SetText(std::to_string(score));
}

void LeaderboardItem::SetIsDead(bool dead) {
    if (_deadLine) _deadLine->SetActive(dead);
}

void LeaderboardItem::ShowPlayerOutline() {
    if (_playerOutline) _playerOutline->SetActive(true);
}

// A row whose layout has no "DeadLine" reads as not dead, whatever SetIsDead was given.
bool LeaderboardItem::IsDead() const {
    return _deadLine && _deadLine->ActiveSelf();
}

bool LeaderboardItem::OutlineShown() const {
    return _playerOutline && _playerOutline->ActiveSelf();
}

std::string LeaderboardItem::Name() const {
    return _nameLabel ? _nameLabel->GetText() : "";
}
