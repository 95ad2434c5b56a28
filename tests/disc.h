#pragma once
// A body with no behaviour of its own: a plain disc of a chosen radius, mass and velocity, for
// the tests of the shared physics and of the arena's collision pass.

#include "entity.h"

namespace harness {

class Disc : public Entity {
public:
    Disc(vec2 position, float r, float m, vec2 velocity = {}) : Entity(position, 0.0f, m), radius(r) {
        vel = velocity;
    }
    void draw(Graphics&, float) const override {}
    Circle shape() const override { return {pos, radius}; }

    float radius;
};

}  // namespace harness
