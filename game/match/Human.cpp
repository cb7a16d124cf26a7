#include "game/match/Human.h"

void Human::OnAwake() {
    _controller = GetComponent<engine::CharacterController>();
    _nicknameLabel = GetComponentInChildren<engine::TextLabel>(true);
    _health = 100.f;
    _playerType = Configuration::PlayerType::Human;
}

void Human::ForceMoveToPoint(engine::Vec3 position) {
    // A controller would push back against the jump: move it off, place, and back on.
    const bool enabled = _controller && _controller->Enabled();
    if (enabled) _controller->SetEnabled(false);
    GetTransform().SetPosition(position);
    if (enabled) _controller->SetEnabled(true);
}

void Human::SetNikname(const std::string& name, engine::Vec4 colour) {
    if (!_nicknameLabel) return;
    _nicknameLabel->SetText(name);
    _nicknameLabel->SetColour(colour);
}

void Human::StartMoving() {}

void Human::GetDamage(float size, IPlayer* from) {
    if (IsDead()) return;
    _health -= size;
    if (!IsDead()) return;
    if (from && from->PlayerInfo()) ++from->PlayerInfo()->Score;
    Death();
}

void Human::PickUpLoot(Loot::Type) {}

void Human::Death() { _health = std::min(_health, 0.f); }
