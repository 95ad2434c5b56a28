#pragma once
// The enemy that corrupts the view. As a body it heads for the point opposite the player through
// the centre of the ring and shoves itself forward at random intervals. While it lives it flashes
// a white or black bar across the picture every half second; the bars belong to it and vanish
// with it.

#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "content.h"
#include "entity.h"

class Hacker : public Entity {
public:
    // One bar over the picture, in pixels of the logical picture, not world units.
    struct Glitch {
        uint32_t color;  // 0xRRGGBBAA
        int32_t x, y;    // top-left corner
        int32_t width, height;
        float time_left;  // seconds it still shows
    };

    static constexpr float kMass = 0.2f;
    static constexpr const Content::EnemyKind& kKind = Content::kHacker;  // its row of the kinds table
    static constexpr float kRadius = kKind.radius;  // pixels
    static constexpr float kThrust = 100.0f;           // force along the facing
    static constexpr float kTurnRate = std::numbers::pi_v<float> / 2;  // radians per second
    static constexpr float kDashSpeed = 100.0f;        // pixels per second added by a shove
    static constexpr float kDashDelayMin = 0.5f;       // seconds between shoves, inclusive
    static constexpr float kDashDelayMax = 4.2f;       // seconds between shoves, exclusive
    static constexpr float kGlitchPeriod = 0.5f;       // seconds between glitches
    static constexpr float kGlitchLifeMin = 0.1f;      // seconds a glitch shows, inclusive
    static constexpr float kGlitchLifeMax = 0.3f;      // seconds a glitch shows, exclusive
    static constexpr int32_t kGlitchHeightMin = 4;     // pixels, inclusive
    static constexpr int32_t kGlitchHeightMax = 12;    // pixels, inclusive
    static constexpr uint32_t kWhite = 0xFFFFFFFF;
    static constexpr uint32_t kBlack = 0x000000FF;
    static constexpr int kFirstCell = kKind.cell;  // the animation runs through to kLastCell
    static constexpr int kLastCell = kKind.last_cell();

    Hacker(vec2 pos, float angle, uint32_t seed);

    void update(float dt, Entity const& player) override;
    void draw(Graphics& graphics, float alpha) const override;
    void draw_overlay(Graphics& graphics) const override;
    Circle shape() const override;

    // Appends one random bar to glitches.
    void add_random_glitch();
    // The cell of the sprite sheet showing the body now, in step with the glitches.
    int sprite() const;

    std::mt19937 rng;
    float dash_timer = 0.0f;    // seconds until the next shove
    float glitch_timer = 0.0f;  // seconds since the last glitch was added
    std::vector<Glitch> glitches;  // oldest first
};
