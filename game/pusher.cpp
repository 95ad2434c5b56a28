#include "pusher.h"

#include <cmath>

#include "config.h"
#include "util.h"

Pusher::Pusher(vec2 position, float facing) : Entity(position, facing, kMass) {}

void Pusher::update(float dt, Entity const& player) {
    turn_toward(std::atan2(player.pos.y - pos.y, player.pos.x - pos.x), kTurnRate * dt);
    thrust(dt, kThrust);
}

void Pusher::draw(Graphics& graphics) const {
    // The four cells meet at the body's rounded position.
    const int cx = kConfig.graphics.width / 2 + Util::round_half_away(pos.x);
    const int cy = kConfig.graphics.height / 2 + Util::round_half_away(pos.y);
    sprites.draw(graphics, kCells[0], cx - 32, cy - 32);
    sprites.draw(graphics, kCells[1], cx, cy - 32);
    sprites.draw(graphics, kCells[2], cx - 32, cy);
    sprites.draw(graphics, kCells[3], cx, cy);
}

Circle Pusher::shape() const { return {pos, kRadius}; }
