/*
 * Moves, collides and draws the bodies of the arena, and builds an enemy from its row number.
 * Subclasses steer through turn_toward and push with thrust, which hands a force to update for one
 * step of motion. Drawing blends pos_before with pos, then shifts the result from the world's
 * centred origin to picture pixels.
 */
#include "entity.h"

#include <cmath>
#include <numbers>

#include "config.h"
#include "content.h"
#include "util.h"

Entity::Entity(vec2 position, float facing, float body_mass)
    : sprites(Content::kSpriteSheet, Content::kSheetColumns, Content::kCellSize, Content::kCellSize),
      pos(position),
      vel{},
      angle(facing),
      mass(body_mass),
      pos_before(position) {}

void Entity::update(float dt, Entity const&) { update(dt, vec2{}); }

void Entity::draw_overlay(Graphics&) const {}

bool Entity::dizzying() const { return false; }

void Entity::update(float dt, vec2 force) {
    // Zero force leaves the facing alone, since atan2 of two zeros would snap it to 0.
    if (force.x * force.x + force.y * force.y > 0.0f) angle = Util::atan2(force.y, force.x);
    const vec2 v = vel + (force / mass) * dt;
    pos = pos + v * dt;
    // Damping acts after the move and once per call, whatever dt is.
    vel = v * kDamping;
}

bool Entity::collision(Entity& b) {
    Entity& a = *this;
    const float s = a.shape().radius + b.shape().radius;
    const vec2 d = b.pos - a.pos;
    const float q = d.x * d.x + d.y * d.y;
    if (s * s < q) return false;

    // Coincident centres give an angle of 0, so the bodies still part along x.
    const float theta = Util::atan2(d.y, d.x);
    const float overlap = s - std::sqrt(q);
    const vec2 u = vec2{Util::cos(theta), Util::sin(theta)} * overlap * 0.5f;
    const vec2 va = a.vel, vb = b.vel;
    a.pos -= u;
    b.pos += u;

    // Coincident centres have no line of centres to exchange momentum along; the exchange would
    // divide by zero and turn both bodies into NaN.
    if (q > 0.0f) {
        const vec2 dv = vb - va;
        // Only velocity along d changes. With masses of 1, d = (20, 0), a moving at (10, 0) and b
        // at rest, k is -0.5, so a stops and b leaves at 10.
        const float k = 2.0f * (dv.x * d.x + dv.y * d.y) / ((a.mass + b.mass) * q);
        a.vel = va + d * (b.mass * k);
        b.vel = vb - d * (a.mass * k);
    }
    return true;
}

void Entity::dash(float speed) { vel += vec2{Util::cos(angle), Util::sin(angle)} * speed; }

void Entity::turn_toward(float target, float max_step) {
    const float diff = wrap_angle(target - angle);
    // Capping at diff itself ends the turn on the target instead of past it.
    const float step = diff < 0.0f ? std::fmax(-max_step, diff) : std::fmin(max_step, diff);
    angle = angle + step;
}

vec2 Entity::drawn_pos(float alpha) const {
    return {Util::blend(pos_before.x, pos.x, alpha), Util::blend(pos_before.y, pos.y, alpha)};
}

Graphics::Point Entity::screen_point(float alpha) const {
    const vec2 at = drawn_pos(alpha);
    return {kConfig.graphics.width / 2 + Util::round_half_away(at.x),
            kConfig.graphics.height / 2 + Util::round_half_away(at.y)};
}

void Entity::draw_cell(Graphics& graphics, int cell, float alpha) const {
    draw_picture(sprites, graphics, screen_point(alpha), cell, 1);
}

void Entity::draw_picture(const SpriteMap& sprites, Graphics& graphics, Graphics::Point centre, int cell, int span) {
    constexpr int size = Content::kCellSize;
    const int left = centre.x - span * size / 2, top = centre.y - span * size / 2;
    for (int row = 0; row < span; ++row)
        for (int column = 0; column < span; ++column)
            sprites.draw(graphics, cell + row * Content::kSheetColumns + column, left + column * size, top + row * size);
}

void Entity::thrust(float dt, float force) { update(dt, vec2{Util::cos(angle), Util::sin(angle)} * force); }

namespace {

template <class... Bodies>
std::unique_ptr<Entity> arrive_as(std::size_t kind, vec2 pos, float facing, std::mt19937& arena_rng, BodyList<Bodies...>) {
    using Arrival = std::unique_ptr<Entity> (*)(vec2, float, std::mt19937&);
    // Entries follow the list's order, so kind must be below its size.
    static constexpr Arrival kArrivals[] = {&arrive<Bodies>...};
    return kArrivals[kind](pos, facing, arena_rng);
}

}  // namespace

std::unique_ptr<Entity> arrive_kind(std::size_t kind, vec2 pos, float facing, std::mt19937& arena_rng) {
    return arrive_as(kind, pos, facing, arena_rng, EnemyBodies{});
}

// Shifts by at most one turn, so the input must lie within 3 pi of zero: 3.5 becomes about -2.78,
// the short way round.
float wrap_angle(float diff) {
    double d = diff;
    if (d > std::numbers::pi) {
        d -= 2.0 * std::numbers::pi;
    } else if (d < -std::numbers::pi) {
        d += 2.0 * std::numbers::pi;
    }
    return static_cast<float>(d);
}
