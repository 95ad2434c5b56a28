/*
 * Turns packed colours into cairo sources and builds round shapes and gradients for the picture
 * makers. The functions ending in _path only append a closed subpath, so the caller clears the old
 * path and then fills, strokes or clips, while fill_circle does the whole sequence and leaves the
 * path empty.
 */
#pragma once
// Small cairo helpers shared by the picture makers.

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace Gen {

using std::numbers::pi;

struct Rgb {
    double r, g, b;
};

// Bits above the low 24 are ignored: 0xFF7A22 gives r = 1.0, g = 122/255 = 0.478, b = 34/255 =
// 0.133.
constexpr Rgb hex(uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

inline Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline void set_color(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

inline void circle_path(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_close_path(cr);
}

inline void fill_circle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0) {
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r);
    set_color(cr, c, alpha);
    cairo_fill(cr);
}

// The restore undoes the scaling but keeps the path, so a later stroke has an even width all
// round.
inline void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// A radial gradient through (offset, colour) stops, lit from (lx, ly).
inline cairo_pattern_t* radial(double lx, double ly, double radius,
                               std::initializer_list<std::pair<double, Rgb>> stops) {
    // The caller owns the pattern and must destroy it.
    cairo_pattern_t* p = cairo_pattern_create_radial(lx, ly, 0, lx, ly, radius);
    for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgb(p, t, c.r, c.g, c.b);
    return p;
}

inline cairo_surface_t* new_surface(int w, int h) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
}

}  // namespace Gen
