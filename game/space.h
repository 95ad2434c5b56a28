#pragma once
// The starfield behind the title and the arena: 3000 pale coloured points that stream outward
// from the centre of the picture as if the viewer flew forward through them, fading in as they
// come out of the far distance. The same seed always gives the same stars. A picture between two
// updates shows each star between its two depths; a star that wrapped shows at its new one.
//
// World units: x and y are offsets from the line of sight, z the depth in front of the viewer.

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "common.h"
#include "graphics.h"

class Space {
public:
    static constexpr int kStarCount = 3000;
    static constexpr float kSpeed = 276.0f;        // world units per second toward the viewer
    static constexpr float kFocalLength = 420.0f;  // pixels per world unit at depth 1
    static constexpr float kSaturation = 0.2f;     // every star a pale tint of its hue
    static constexpr float kPaleChannel = 0.79999995f;  // 1 - saturation, as the largest float below 0.8

    struct Star {
        float x, y;  // offsets from the line of sight, y downward
        float z;     // depth, in (0, depth]: never at the viewer or behind
        uint32_t color;  // 0xRRGGBBAA, alpha 255
        float z_before = 0.0f;  // depth when the last update began; a wrapped star's new depth
    };

    // Only the low 32 bits of the seed count.
    explicit Space(unsigned long long seed);

    // Moves every star toward the viewer; a star that reaches or passes the viewer reappears
    // toward the far end, by as much as it passed it, for a step of any length.
    void update(float dt);
    // One pixel per star, over whatever is already in the picture, each star's depth alpha of the
    // way from where the last update found it to where it left it.
    void draw(Graphics& graphics, float alpha) const;

    const std::vector<Star>& star_list() const { return stars; }
    float field_depth() const { return depth; }

    // The star as a picture alpha of the way from the last update but one to the last shows it.
    static Star drawn(const Star& star, float alpha);
    // The colour of a star of the given hue in degrees [0, 360).
    static uint32_t hue_color(float hue);
    // Where the star lands in the picture; nothing when it has no pixel there (at depth 0, or
    // beyond the range of a pixel coordinate).
    std::optional<Graphics::Point> project(const Star& star) const;
    // The star's colour faded by its depth: invisible at the far end, opaque from half the depth on.
    uint32_t shade(const Star& star) const;

private:
    std::mt19937 rng;  // used only while the stars are made
    std::vector<Star> stars;
    vec2 size;    // the picture, in pixels
    float depth;  // depth of the field, (width + height) / 2
};
