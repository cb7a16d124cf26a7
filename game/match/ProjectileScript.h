#pragma once
// An explosive projectile. It arms 0.15 s after its first frame (or at once when armed from
// the start), explodes on its first contact with anything but the user's collider, pushes the
// rigid bodies within `radius` and damages the participant of every collider tagged "Nextbot"
// there, once per collider. Unexploded, it is removed `despawnTime` after arming; with a
// constant force it flies by one push and explodes on its own after `explodeAfter`.
#include <string>

#include "engine/core/Component.h"
#include "game/match/PlayerRef.h"

class ProjectileScript : public engine::Component {
public:
    bool useConstantForce = false;
    float constantForceSpeed = 0.f;
    float explodeAfter = 0.f;
    bool hasStartedExplode = false;
    bool hasCollided = false;
    std::string explosionPrefab = "Prefabs/Effects/Explosion";
    float force = 5000.f;
    float despawnTime = 30.f;
    float radius = 50.f;
    float power = 250.f;
    bool usesParticles = false;
    float destroyDelay = 0.f;
    bool _canExplodeOnStart = false;

    bool Armed() const { return _canExplode; }
    // The shooter reads null once its object is gone.
    IPlayer* FromPlayer() const { return _fromPlayer.Get(); }
    void SetFromPlayer(IPlayer* player) { _fromPlayer = player; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    // Nextbots are touched through triggers: a contact with one counts as a hit.
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Explode(const engine::GameObject& hit, engine::Vec3 point, engine::Vec3 normal);
    void Blast();
    void GoQuiet();
    void Effect(engine::Vec3 point, engine::Quat rotation) const;
    engine::Task LifeTimer();
    engine::Task SelfExplosion();
    engine::Task Removal();

    bool _canExplode = false;
    PlayerRef _fromPlayer;
};
