#pragma once
// A computer-driven human: walks its map on a character controller, flees nextbots, and
// drops when killed.
#include "engine/physics/CharacterController.h"
#include "engine/render/TextLabel.h"
#include "game/match/PlayersCore.h"

class Human : public PlayersCore {
public:
    void ForceMoveToPoint(engine::Vec3 position);
    void SetNikname(const std::string& name, engine::Vec4 colour);
    void StartMoving();

    // Ignored while dead; a killing hit credits `from` and drops the human.
    void GetDamage(float size, IPlayer* from) override;
    void PickUpLoot(Loot::Type type) override;
    void Death() override;

protected:
    void OnAwake() override;

private:
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<engine::TextLabel> _nicknameLabel;
};
