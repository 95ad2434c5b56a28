#include "hacker.h"

#include <algorithm>
#include <cmath>

#include "arrival.h"
#include "config.h"
#include "graphics.h"
#include "util.h"

Hacker::Hacker(vec2 position, float facing, uint32_t seed) : Entity(position, facing, kMass), rng(seed) {}

void Hacker::update(float dt, Entity const& player) {
    // The player's position mirrored through the centre of the ring.
    turn_toward(Util::atan2(-player.pos.y - pos.y, -player.pos.x - pos.x), kTurnRate * dt);
    thrust(dt, kThrust);

    dash_timer -= dt;
    if (dash_timer < 0.0f) {
        dash(kDashSpeed);
        dash_timer += Util::uniform(rng, kDashDelayMin, kDashDelayMax);
    }

    // At most one glitch a frame: a long frame leaves the rest of the timer for the next one.
    glitch_timer += dt;
    if (glitch_timer > kGlitchPeriod) {
        glitch_timer -= kGlitchPeriod;
        add_random_glitch();
    }

    // The new glitch ages too, so a glitch shorter than the frame never shows.
    for (Glitch& glitch : glitches) glitch.time_left -= dt;
    std::erase_if(glitches, [](const Glitch& glitch) { return glitch.time_left <= 0.0f; });
}

void Hacker::add_random_glitch() {
    const int32_t w = kConfig.graphics.width;
    const int32_t h = kConfig.graphics.height;
    // One statement per draw: the order of the draws fixes the game's sequence for a seed.
    Glitch glitch{};
    glitch.color = Util::uniform(rng, 0.0f, 1.0f) < 0.5f ? kWhite : kBlack;
    glitch.x = Util::uniform_int(rng, 0, w);
    glitch.y = Util::uniform_int(rng, 0, h);
    glitch.width = Util::uniform_int(rng, w / 2, w);
    glitch.height = Util::uniform_int(rng, kGlitchHeightMin, kGlitchHeightMax);
    glitch.time_left = Util::uniform(rng, kGlitchLifeMin, kGlitchLifeMax);
    glitches.push_back(glitch);
}

int Hacker::sprite() const {
    // One run through the cells per glitch period.
    return Util::ramp(2.0f * glitch_timer, kFirstCell, kLastCell);
}

void Hacker::draw(Graphics& graphics, float alpha) const { draw_cell(graphics, sprite(), alpha); }

void Hacker::draw_overlay(Graphics& graphics) const {
    for (const Glitch& glitch : glitches) {
        graphics.draw_rect({glitch.x, glitch.y}, {glitch.x + glitch.width, glitch.y + glitch.height}, glitch.color,
                           true);
    }
}

Circle Hacker::shape() const { return {pos, kRadius}; }

template std::unique_ptr<Entity> arrive<Hacker>(vec2 pos, float facing, std::mt19937& arena_rng);
