#pragma once
// The Pawn: a light body that never looks at the player. It meanders on slowly changing
// headings, giving itself a small shove every one to two and a half seconds, and drifts about
// until something knocks it out of the ring.

#include <cstdint>
#include <numbers>
#include <random>

#include "content.h"
#include "entity.h"

class Pawn : public Entity {
public:
    static constexpr float kMass = 0.2f;
    static constexpr const Content::EnemyKind& kKind = Content::kPawn;  // its row of the kinds table
    static constexpr float kRadius = kKind.radius;  // pixels
    static constexpr float kThrust = 50.0f;            // force along the facing, every frame
    static constexpr float kDashSpeed = 50.0f;         // pixels per second added by the shove
    static constexpr float kMinDashDelay = 1.0f;       // seconds between shoves, drawn in [min, max)
    static constexpr float kMaxDashDelay = 2.5f;       // seconds
    static constexpr float kHeadingSpread = std::numbers::pi_v<float> / 2;  // radians either side of the facing
    static constexpr float kTurnRate = std::numbers::pi_v<float> / 4;  // radians per second
    static constexpr int kCell = kKind.cell;

    Pawn(vec2 pos, float angle, uint32_t seed);

    void update(float dt, Entity const& player) override;
    void draw(Graphics& graphics, float alpha) const override;
    Circle shape() const override;

    std::mt19937 rng;
    float timer = 0.0f;         // seconds until the next shove; 0 makes the first frame shove
    float target_angle = 0.0f;  // the heading being turned toward, radians
};
