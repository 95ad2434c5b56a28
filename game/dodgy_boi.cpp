#include "dodgy_boi.h"

#include <cmath>
#include <numbers>

#include "arrival.h"
#include "util.h"

DodgyBoi::DodgyBoi(vec2 position, float facing, uint32_t seed)
    : Entity(position, facing, kMass), rng(seed), target(random_pos()) {}

vec2 DodgyBoi::random_pos() {
    // Radius first, then the bearing: the order fixes the game's sequence for a seed.
    const float r = Util::uniform(rng, kTargetMin, kTargetMax);
    const float theta = Util::uniform(rng, 0.0f, 2 * std::numbers::pi_v<float>);
    return {r * Util::cos(theta), r * Util::sin(theta)};
}

void DodgyBoi::update(float dt, Entity const& player) {
    if (jump_timer > 0.0f) jump_timer -= dt;

    // Thrust along the facing the previous frame's turn left.
    thrust(dt, kThrust);

    if (jump_timer <= 0.0f && length_squared(player.vel) > kAlertSpeed * kAlertSpeed) {
        const vec2 d = pos - player.pos;
        const float a = wrap_angle(Util::atan2(d.y, d.x) - Util::atan2(player.vel.y, player.vel.x));
        if (std::fabs(a) <= kAlertAngle && length_squared(d) <= kAlertDistance * kAlertDistance) {
            // Always to the side reached by turning d a quarter turn from +x toward +y; the facing
            // is untouched, so the thrust keeps aiming at the target.
            const float theta = Util::atan2(d.x, -d.y);
            vel = vel + vec2{Util::cos(theta), Util::sin(theta)} * kJumpSpeed;
            jump_timer = kJumpCooldown;
        }
    }

    if (length_squared(pos - target) < kTargetReach * kTargetReach) target = random_pos();
    turn_toward(Util::atan2(target.y - pos.y, target.x - pos.x), kTurnRate * dt);
}

void DodgyBoi::draw(Graphics& graphics, float alpha) const { draw_cell(graphics, kCell, alpha); }

Circle DodgyBoi::shape() const { return {pos, kRadius}; }

template std::unique_ptr<Entity> arrive<DodgyBoi>(vec2 pos, float facing, std::mt19937& arena_rng);
