/*
 * Steers toward the player and pushes along the new facing on each update, while a phase that runs
 * alongside picks the cell to draw.
 */
#include "dizzy_jon.h"

#include <cmath>

#include "arrival.h"
#include "util.h"

DizzyJon::DizzyJon(vec2 position, float facing) : Entity(position, facing, kMass) {}

void DizzyJon::update(float dt, Entity const& player) {
    turn_toward(Util::atan2(player.pos.y - pos.y, player.pos.x - pos.x), kTurnRate * dt);
    thrust(dt, kThrust);
    phase += dt;
    // Wrapped once: a frame longer than a second leaves the phase above 1 for a frame.
    if (phase > 1.0f) phase -= 1.0f;
}

int DizzyJon::sprite() const {
    // With cells 24 to 39, phase 0.5 gives 24 plus 7.5 rounded to 8, so cell 32.
    return Util::ramp(phase, kFirstCell, kLastCell);
}

void DizzyJon::draw(Graphics& graphics, float alpha) const { draw_cell(graphics, sprite(), alpha); }

Circle DizzyJon::shape() const { return {pos, kRadius}; }

bool DizzyJon::dizzying() const { return true; }

template std::unique_ptr<Entity> arrive<DizzyJon>(vec2 pos, float facing, std::mt19937& arena_rng);
