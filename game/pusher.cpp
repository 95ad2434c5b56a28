/*
 * Steers by two inherited steps each update, a turn and then a push. The explicit instantiation at
 * the end emits arrive for this type.
 */
#include "pusher.h"

#include <cmath>

#include "arrival.h"
#include "util.h"

Pusher::Pusher(vec2 position, float facing) : Entity(position, facing, kMass) {}

void Pusher::update(float dt, Entity const& player) {
    // Turning first makes this frame's thrust follow the new facing.
    turn_toward(Util::atan2(player.pos.y - pos.y, player.pos.x - pos.x), kTurnRate * dt);
    thrust(dt, kThrust);
}

// Its four quarters, top-left, top-right, bottom-left, bottom-right, meet at its position.
void Pusher::draw(Graphics& graphics, float alpha) const {
    draw_picture(sprites, graphics, screen_point(alpha), kKind.cell, kKind.span);
}

Circle Pusher::shape() const { return {pos, kRadius}; }

template std::unique_ptr<Entity> arrive<Pusher>(vec2 pos, float facing, std::mt19937& arena_rng);
