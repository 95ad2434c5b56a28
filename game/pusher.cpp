#include "pusher.h"

#include <cmath>

#include "util.h"


Pusher::Pusher(vec2 position, float facing) : Entity(position, facing, kMass) {}

void Pusher::update(float dt, Entity const& player) {
    turn_toward(Util::atan2(player.pos.y - pos.y, player.pos.x - pos.x), kTurnRate * dt);
    thrust(dt, kThrust);
}

void Pusher::draw(Graphics& graphics) const { draw_picture(sprites, graphics, screen_point()); }

void Pusher::draw_picture(const SpriteMap& sprites, Graphics& graphics, Graphics::Point centre) {
    constexpr int size = Content::kCellSize;
    sprites.draw(graphics, kCells[0], centre.x - size, centre.y - size);
    sprites.draw(graphics, kCells[1], centre.x, centre.y - size);
    sprites.draw(graphics, kCells[2], centre.x - size, centre.y);
    sprites.draw(graphics, kCells[3], centre.x, centre.y);
}

Circle Pusher::shape() const { return {pos, kRadius}; }
