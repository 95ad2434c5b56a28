#include "space.h"

#include <cmath>

#include "config.h"
#include "util.h"

namespace {

// One byte per channel in [0, 1], packed as 0xRRGGBBAA.
uint32_t make_color(float r, float g, float b, float a) {
    const auto byte = [](float c) { return static_cast<uint32_t>(Util::ramp(c, 0, 255)); };
    return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | byte(a);
}

// A float pixel coordinate truncated toward zero, or nothing when it does not fit an int32
// (infinite or undefined at depth 0).
std::optional<int32_t> to_pixel(float v) {
    if (!(v >= -2147483648.0f && v < 2147483648.0f)) return std::nullopt;
    return static_cast<int32_t>(v);
}

}  // namespace

Space::Space(unsigned long long seed)
    : rng(static_cast<uint32_t>(seed)),
      size{static_cast<float>(kConfig.graphics.width), static_cast<float>(kConfig.graphics.height)},
      depth((size.x + size.y) * 0.5f) {
    stars.reserve(kStarCount);
    for (int i = 0; i < kStarCount; ++i) {
        // Four draws per star in this order: x, y, z, hue.
        Star star{};
        star.x = Util::uniform(rng, -size.x, size.x);
        star.y = Util::uniform(rng, -size.y, size.y);
        star.z = Util::uniform(rng, 0.0f, depth);
        if (star.z == 0.0f) star.z = depth;  // the far end, where depth 0 wraps to
        star.z_before = star.z;
        star.color = hue_color(Util::uniform(rng, 0.0f, 360.0f));
        stars.push_back(star);
    }
}

uint32_t Space::hue_color(float hue) {
    // hue / 60 in single precision, the rest in double, rounded to single at the end.
    const double sector = hue / 60.0f;
    const float x = static_cast<float>(static_cast<double>(kSaturation) *
                                       (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0)));
    const float m = kPaleChannel;
    const float rising = x + m;
    if (hue < 60.0f) return make_color(1.0f, rising, m, 1.0f);
    if (hue < 120.0f) return make_color(rising, 1.0f, m, 1.0f);
    if (hue < 180.0f) return make_color(m, 1.0f, rising, 1.0f);
    if (hue < 240.0f) return make_color(m, rising, 1.0f, 1.0f);
    if (hue < 300.0f) return make_color(rising, m, 1.0f, 1.0f);
    return make_color(1.0f, m, rising, 1.0f);
}

void Space::update(float dt) {
    for (Star& star : stars) {
        const float before = star.z;
        star.z = star.z - kSpeed * dt;
        // Back into (0, depth] however far the step went, so the field never empties: a star at
        // depth 0 or behind the viewer would be projected through the centre, mirrored. fmod is
        // exact, so a star that passed the viewer by less than the depth lands at z + depth.
        const bool wrapped = star.z > depth || star.z <= 0.0f;
        if (star.z > depth) {
            star.z = std::fmod(star.z, depth);
            if (star.z == 0.0f) star.z = depth;
        } else if (star.z <= 0.0f) {
            star.z = std::fmod(star.z, depth) + depth;
        }
        // A wrapped star appears at its new depth rather than flying back through the field.
        star.z_before = wrapped ? star.z : before;
    }
}

std::optional<Graphics::Point> Space::project(const Star& star) const {
    // The line of sight meets the picture at its centre.
    const auto px = to_pixel((star.x / star.z) * kFocalLength + size.x * 0.5f);
    const auto py = to_pixel((star.y / star.z) * kFocalLength + size.y * 0.5f);
    if (!px || !py) return std::nullopt;
    return Graphics::Point{*px, *py};
}

uint32_t Space::shade(const Star& star) const {
    const float f = 2.0f * (1.0f - star.z / depth);
    return (star.color & 0xFFFFFF00u) | static_cast<uint32_t>(Util::ramp(f, 0, 255));
}

Space::Star Space::drawn(const Star& star, float alpha) {
    Star seen = star;
    seen.z = Util::blend(star.z_before, star.z, alpha);
    return seen;
}

void Space::draw(Graphics& graphics, float alpha) const {
    // All the stars in one batch: one draw call instead of 3000.
    std::vector<Graphics::Pixel> pixels;
    pixels.reserve(stars.size());
    for (const Star& star : stars) {
        const Star seen = drawn(star, alpha);
        if (const auto p = project(seen)) pixels.push_back({*p, shade(seen)});
    }
    graphics.draw_pixels(pixels);
}
