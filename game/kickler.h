#pragma once
// The Kickler: strolls between random points of the arena until the player comes near, then
// turns on the player and runs at it; once close and lined up it stands still for half a second
// winding up, and kicks itself along its facing with a strong dash.

#include <cstdint>
#include <numbers>
#include <random>

#include "content.h"
#include "entity.h"

class Kickler : public Entity {
public:
    enum class Mode : int32_t {
        Wander = 0,  // walks to target, watching for the player
        Chase = 1,   // runs at the player, waiting for a clean line
        Windup = 2,  // stands aiming for timer seconds, then kicks
    };

    static constexpr float kMass = 2.0f;
    static constexpr const Content::EnemyKind& kKind = Content::kKickler;  // its row of the kinds table
    static constexpr float kRadius = kKind.radius;  // pixels
    static constexpr float kWanderThrust = 100.0f;   // force along the facing
    static constexpr float kChaseThrust = 200.0f;    // force along the facing
    static constexpr float kKickSpeed = 500.0f;      // pixels per second added by the kick
    static constexpr float kWindupTime = 0.5f;       // seconds
    static constexpr float kTurnRate = std::numbers::pi_v<float> / 4;  // radians per second
    static constexpr float kArrival = 15.0f;         // pixels from target that count as there
    static constexpr float kSightRange = 200.0f;     // pixels: nearer starts a chase, farther ends it
    static constexpr float kKickRange = 75.0f;       // pixels: nearer may start the wind-up
    static constexpr float kAimTolerance = std::numbers::pi_v<float> / 16;  // radians off the bearing
    static constexpr float kTargetRadius = 300.0f;   // pixels from the centre, targets drawn within
    static constexpr int kIdleCell = kKind.cell;  // the wind-up runs through to kKickCell
    static constexpr int kKickCell = kKind.last_cell();

    // Seeds rng, then draws the first target.
    Kickler(vec2 pos, float angle, uint32_t seed);

    void update(float dt, Entity const& player) override;
    void draw(Graphics& graphics, float alpha) const override;
    Circle shape() const override;

    // A new point to walk to; takes two draws from rng.
    vec2 random_pos();
    // The cell that shows the Kickler now.
    int32_t sprite() const;

    std::mt19937 rng;
    float timer = 0.0f;  // wind-up seconds left, meaningful in Mode::Windup
    vec2 target;
    Mode mode = Mode::Wander;
};
