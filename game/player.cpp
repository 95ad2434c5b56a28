/*
 * Supplies the player's own mass, charge speed, cell and radius to movement and drawing inherited
 * from Entity.
 */
#include "player.h"

Player::Player() : Entity(vec2{}, 0.0f, kMass) {}

void Player::charge() { dash(kChargeSpeed); }

void Player::reset() {
    angle = 0.0f;
    place(vec2{});
    vel = vec2{};
}

void Player::draw(Graphics& graphics, float alpha) const { draw_cell(graphics, kCell, alpha); }

Circle Player::shape() const { return {pos, kRadius}; }
