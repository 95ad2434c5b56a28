#pragma once
// A round body of the arena: the player or an enemy. Every body has a position, a velocity, a
// facing and a mass, is drawn from the sprite sheet, and shares four pieces of physics: the
// integration step under a force, the dash along the facing, the limited turn toward an angle,
// and the elastic collision of two discs. A picture drawn between two updates shows each body
// between where it stood before the last update and where it stands now.
//
// World units: pixels from the ring's centre, x right, y down; angles as atan2(y, x); velocities
// in pixels per second; time steps in seconds.

#include <cstddef>
#include <memory>
#include <random>

#include "common.h"
#include "graphics.h"
#include "spritemap.h"

struct Circle {
    vec2 center;
    float radius;
};

class Entity {
public:
    // Velocity kept after every integration step: once per call, not per second.
    static constexpr float kDamping = 0.95f;

    Entity(vec2 pos, float angle, float mass);
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // One frame of behaviour given the player's body; by default the body only coasts.
    virtual void update(float dt, Entity const& player);
    // The body alpha of the way from its pose before the last update to its pose now.
    virtual void draw(Graphics& graphics, float alpha) const = 0;
    // Drawing that goes over the whole arena picture.
    virtual void draw_overlay(Graphics& graphics) const;
    virtual Circle shape() const = 0;
    // Whether touching this body makes the player dizzy.
    virtual bool dizzying() const;

    // Moves the body under force for dt seconds (semi-implicit Euler) and damps it; a non-zero
    // force also turns the body to face along it.
    void update(float dt, vec2 force);
    // Separates two touching bodies and exchanges momentum along the line of centres; true when
    // they touched or overlapped.
    bool collision(Entity& other);
    // Adds speed along the facing.
    void dash(float speed);
    // Turns the facing toward target by at most max_step radians, the short way round.
    void turn_toward(float target, float max_step);
    // A picture of span x span cells, cell its top-left, centred on centre; the title gallery
    // shows the bodies with it too.
    static void draw_picture(const SpriteMap& sprites, Graphics& graphics, Graphics::Point centre, int cell, int span);

    // The start of an update: where the body stands now is where the next pictures are drawn from.
    // The screen calls it every update, moving or not, so a body that stands still is drawn still.
    void keep_pose() { pos_before = pos; }
    // Puts the body at `at` at once: drawn there, never slid there.
    void place(vec2 at) { pos = pos_before = at; }
    // Where a picture alpha of the way from the last update but one to the last shows the body.
    vec2 drawn_pos(float alpha) const;

    SpriteMap sprites;
    vec2 pos;
    vec2 vel;
    float angle;
    float mass;

protected:
    // The body's drawn position rounded into the picture, whose centre is the world's origin.
    Graphics::Point screen_point(float alpha) const;
    // Draws a 32 x 32 cell centred on screen_point.
    void draw_cell(Graphics& graphics, int cell, float alpha) const;
    // The frame's push along the facing, as the enemies' thrust.
    void thrust(float dt, float force);

private:
    vec2 pos_before;  // where the body stood when the last update began
};

// An enemy of class Body arriving at pos with the given facing, built from the arena's engine: a
// seeded kind takes one output of it for its own engine. Defined in arrival.h and instantiated
// in each kind's own source, so the spawner needs none of the kinds' headers.
template <class Body>
std::unique_ptr<Entity> arrive(vec2 pos, float facing, std::mt19937& arena_rng);
// The same for the class in row `kind` of Content::kEnemyKinds.
std::unique_ptr<Entity> arrive_kind(std::size_t kind, vec2 pos, float facing, std::mt19937& arena_rng);

// Brings an angle difference once into [-pi, pi], compared and corrected in double precision.
float wrap_angle(float diff);
