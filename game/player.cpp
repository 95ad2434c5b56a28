#include "player.h"

Player::Player() : Entity(vec2{}, 0.0f, kMass) {}

void Player::charge() { dash(kChargeSpeed); }

void Player::reset() {
    angle = 0.0f;
    pos = vec2{};
    vel = vec2{};
}

void Player::draw(Graphics& graphics) const { draw_cell(graphics, kCell); }

Circle Player::shape() const { return {pos, kRadius}; }
