#pragma once
// The kit's bullet. It flies straight at its launch speed, casting a ray over each frame's
// path, so fast rounds never pass through thin walls. On its first impact it leaves the
// surface's effect (sparks on metal and targets, dust elsewhere, and a hole that fades),
// pushes a rigid body it hit, tells a practice target, calls OnImpact and goes back to its
// pool. Bullets are pooled: launching one allocates nothing.
#include "engine/core/Singleton.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace kit {

class Projectile : public engine::Component {
public:
    // Fired from `origin` at `velocity`; hits on `shooter` or its children are passed through.
    void Launch(engine::Vec3 origin, engine::Vec3 velocity, float damage,
                engine::GameObject* shooter);
    bool IsFlying() const { return _flying; }
    float Damage() const { return _damage; }

    float lifeTime = 2.f;
    engine::LayerMask mask;

protected:
    void Awake() override;
    void Update() override;
    // The game's bullets hurt what they hit; the kit's only mark it.
    virtual void OnImpact(const engine::RaycastHit& /*hit*/) {}

private:
    void Impact(const engine::RaycastHit& hit);
    void Land();

    engine::Vec3 _velocity{0.f};
    float _damage = 0.f;
    float _age = 0.f;
    bool _flying = false;
    engine::GameObject* _shooter = nullptr;
    engine::GameObject* _tracer = nullptr;
};

// Where bullets come from: a fixed set made at creation; when every bullet is in flight the
// oldest is taken again.
class ProjectilePool : public engine::Singleton<ProjectilePool> {
public:
    static constexpr int kSize = 48;

    Projectile& Take();
    int FlyingCount() const;

protected:
    void Awake() override;

private:
    std::vector<Projectile*> _bullets;
    int _next = 0;
};

}  // namespace kit
