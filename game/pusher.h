#pragma once
// The Pusher: the heaviest and largest body of the game. It turns slowly toward the player and
// pushes on without ever dashing; its mass lets the lighter bodies barely change its course.
// It is drawn from four cells of the sheet, a 64 x 64 picture.

#include <numbers>

#include "content.h"
#include "entity.h"
#include "graphics.h"

class Pusher : public Entity {
public:
    static constexpr float kMass = 10.0f;
    static constexpr const Content::EnemyKind& kKind = Content::kPusher;  // its row of the kinds table
    static constexpr float kRadius = kKind.radius;  // pixels
    static constexpr float kThrust = 1000.0f;    // force along the facing, every frame
    static constexpr float kTurnRate = std::numbers::pi_v<float> / 8;  // radians per second

    Pusher(vec2 pos, float angle);

    void update(float dt, Entity const& player) override;
    void draw(Graphics& graphics, float alpha) const override;
    Circle shape() const override;
};
