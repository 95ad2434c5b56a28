#include "kickler.h"

#include <cmath>

#include "arrival.h"
#include "util.h"

Kickler::Kickler(vec2 position, float facing, uint32_t seed)
    : Entity(position, facing, kMass), rng(seed), target(random_pos()) {}

vec2 Kickler::random_pos() {
    // The radius is drawn uniformly, not the area, so targets gather toward the centre.
    const float r = Util::uniform(rng, 0.0f, kTargetRadius);
    const float theta = Util::uniform(rng, 0.0f, 2 * std::numbers::pi_v<float>);
    return {r * Util::cos(theta), r * Util::sin(theta)};
}

void Kickler::update(float dt, Entity const& player) {
    const float bearing = Util::atan2(player.pos.y - pos.y, player.pos.x - pos.x);
    // Measured before this frame's move; both range tests are strict.
    const float player_distance2 = length_squared(player.pos - pos);

    switch (mode) {
    case Mode::Wander:
        if (length_squared(target - pos) < kArrival * kArrival) target = random_pos();
        turn_toward(Util::atan2(target.y - pos.y, target.x - pos.x), kTurnRate * dt);
        if (player_distance2 < kSightRange * kSightRange) mode = Mode::Chase;
        thrust(dt, kWanderThrust);
        break;

    case Mode::Chase:
        turn_toward(bearing, kTurnRate * dt);
        if (player_distance2 < kKickRange * kKickRange) {
            // Aimed with the facing as just turned.
            if (std::fabs(wrap_angle(bearing - angle)) < kAimTolerance) {
                mode = Mode::Windup;
                timer = kWindupTime;
            }
        } else if (player_distance2 > kSightRange * kSightRange) {
            mode = Mode::Wander;
            target = random_pos();
        }
        thrust(dt, kChaseThrust);
        break;

    case Mode::Windup:
        timer -= dt;
        turn_toward(bearing, kTurnRate * dt);
        if (timer < 0.0f) {
            // The kick cannot be broken off; the old target is kept for the walk back.
            dash(kKickSpeed);
            mode = Mode::Wander;
        }
        // No thrust while winding up: the body coasts and keeps its facing.
        Entity::update(dt, vec2{});
        break;
    }
}

int32_t Kickler::sprite() const {
    if (mode != Mode::Windup) return kIdleCell;
    // 2 * timer runs from 1 at the start of the wind-up to 0 at the kick.
    return Util::ramp(2.0f * timer, kKickCell, kIdleCell);
}

void Kickler::draw(Graphics& graphics, float alpha) const { draw_cell(graphics, sprite(), alpha); }

Circle Kickler::shape() const { return {pos, kRadius}; }

template std::unique_ptr<Entity> arrive<Kickler>(vec2 pos, float facing, std::mt19937& arena_rng);
