#pragma once
// The bullet a weapon fires: it flies on its rigid body, ignores other bullets, and removes
// itself on its first impact or when its life time ends. A hit on a collider tagged "Nextbot"
// leaves blood and damages that participant by BulletDamageSize × DamageMult, crediting the
// shooter.
#include "engine/core/Component.h"
#include "game/match/PlayerRef.h"

class Projectile : public engine::Component {
public:
    float DamageMult = 1.f;

    // The shooter reads null once its object is gone.
    IPlayer* FromPlayer() const { return _fromPlayer.Get(); }
    void SetFromPlayer(IPlayer* player) { _fromPlayer = player; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    // Nextbots are touched through triggers, so those count as impacts too.
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;

private:
    void Hit(engine::Collider& other, engine::Vec3 point, engine::Vec3 normal);
    engine::Task LifeTimer();

    float _lifeTime = 3.f;
    PlayerRef _fromPlayer;
};
