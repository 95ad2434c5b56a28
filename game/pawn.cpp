#include "pawn.h"

#include "arrival.h"
#include "util.h"

Pawn::Pawn(vec2 position, float facing, uint32_t seed) : Entity(position, facing, kMass), rng(seed) {}

void Pawn::update(float dt, Entity const&) {
    timer -= dt;
    if (timer < 0.0f) {
        dash(kDashSpeed);
        // The overshoot below 0 carries over. The delay is drawn before the heading: the order
        // fixes the sequence for a seed.
        timer += Util::uniform(rng, kMinDashDelay, kMaxDashDelay);
        target_angle = Util::uniform(rng, angle - kHeadingSpread, angle + kHeadingSpread);
    }
    turn_toward(target_angle, kTurnRate * dt);
    thrust(dt, kThrust);
}

void Pawn::draw(Graphics& graphics, float alpha) const { draw_cell(graphics, kCell, alpha); }

Circle Pawn::shape() const { return {pos, kRadius}; }

template std::unique_ptr<Entity> arrive<Pawn>(vec2 pos, float facing, std::mt19937& arena_rng);
