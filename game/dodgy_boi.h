#pragma once
// The lightest enemy: it darts between random points near the rim of the ring and, when the
// player charges straight at it from close by, jumps aside at right angles to the charge. After
// a jump it cannot jump again for half a second, so one charge makes one dodge.

#include <cstdint>
#include <numbers>
#include <random>

#include "content.h"
#include "entity.h"

class DodgyBoi : public Entity {
public:
    static constexpr float kMass = 0.05f;
    static constexpr const Content::EnemyKind& kKind = Content::kDodgyBoi;  // its row of the kinds table
    static constexpr float kRadius = kKind.radius;  // pixels
    static constexpr float kThrust = 10.0f;           // force along the facing
    static constexpr float kTurnRate = 4 * std::numbers::pi_v<float>;  // radians per second: two turns a second
    static constexpr float kTargetMin = 250.0f;       // pixels from the centre, inclusive
    static constexpr float kTargetMax = 300.0f;       // pixels from the centre, exclusive
    static constexpr float kTargetReach = 7.0f;       // pixels; closer than this renews the target
    static constexpr float kAlertSpeed = 500.0f;      // pixels per second the player must exceed
    static constexpr float kAlertDistance = 50.0f;    // pixels, inclusive
    static constexpr float kAlertAngle = std::numbers::pi_v<float> / 4;  // radians off the player's motion, inclusive
    static constexpr float kJumpSpeed = 500.0f;       // pixels per second added by a jump
    static constexpr float kJumpCooldown = 0.5f;      // seconds between jumps
    static constexpr int kCell = kKind.cell;

    DodgyBoi(vec2 pos, float angle, uint32_t seed);

    void update(float dt, Entity const& player) override;
    void draw(Graphics& graphics, float alpha) const override;
    Circle shape() const override;

    // A point in the band [250, 300) pixels from the centre; two draws of rng.
    vec2 random_pos();

    std::mt19937 rng;
    vec2 target;
    // Seconds until the next jump is allowed; 0 or less when it may jump.
    float jump_timer = 0.0f;
};
