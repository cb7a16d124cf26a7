#pragma once
// Spent casings thrown out of the ejection port: small brass rigid bodies that fall and bounce
// on the world. A fixed set is made at creation; each is woken by its first throw and stays
// where it lies until the throw that reuses it (the oldest first), so after every casing has
// been thrown once, throwing allocates nothing.
#include <vector>

#include "engine/core/Singleton.h"

namespace engine {
class Rigidbody;
}

namespace kit {

class Casings : public engine::Singleton<Casings> {
public:
    static constexpr int kSize = 64;

    void Eject(engine::Vec3 position, engine::Quat rotation, engine::Vec3 velocity);
    // Casings thrown and not yet reused.
    int LiveCount() const { return _thrown < kSize ? _thrown : kSize; }

protected:
    void Awake() override;

private:
    std::vector<engine::Rigidbody*> _casings;
    int _next = 0;
    int _thrown = 0;
};

}  // namespace kit
