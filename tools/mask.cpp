// The arena mask, drawn over the starfield and under the bodies: a faint floor inside the ring so
// it reads as a place, a soft halo on the rim, and darker edges that still let the stars through.

#include "content.h"
#include "draw.h"
#include "generator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Gen {
namespace {

double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Premultiplied colour, composited with "over".
struct Px {
    double r = 0, g = 0, b = 0, a = 0;
    void over(Rgb c, double alpha) {
        r = c.r * alpha + r * (1 - alpha);
        g = c.g * alpha + g * (1 - alpha);
        b = c.b * alpha + b * (1 - alpha);
        a = alpha + a * (1 - alpha);
    }
};

// A thin soft line at distance ring from the centre.
double line(double d, double ring, double half_width) {
    return std::max(0.0, 1.0 - std::abs(d - ring) / half_width);
}

}  // namespace

cairo_surface_t* make_mask() {
    constexpr int W = Content::kMaskWidth, H = Content::kMaskHeight;
    constexpr double kRing = Content::kRingRadius, cx = W / 2.0, cy = H / 2.0;
    const double far = std::hypot(cx, cy);
    const Rgb floor_center = hex(0x1E3A78), floor_edge = hex(0x28559A), rim = hex(0x3FA8E8);
    const Rgb grid = hex(0x9CC8FF), halo = hex(0x56D2FF), night = hex(0x000000);

    cairo_surface_t* s = new_surface(W, H);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < H; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < W; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const double inside = 1 - smoothstep(kRing - 0.75, kRing + 0.75, d);
            Px p;
            // outside: a vignette that deepens toward the corners
            p.over(night, (1 - inside) * (0.2 + 0.42 * smoothstep(kRing, far, d)));
            // inside: the floor, a little lighter toward the rim
            const double q = d / kRing;
            p.over(mix(floor_center, floor_edge, q * q), inside * (0.17 + 0.05 * q * q));
            p.over(rim, inside * 0.26 * smoothstep(kRing - 36, kRing, d));
            // faint marks on the floor: two circles and the centre spot
            p.over(grid, inside * 0.07 * std::max({line(d, 117, 1.0), line(d, 234, 1.0), line(d, 14, 1.0)}));
            // the ring's halo on both sides
            p.over(halo, 0.22 * std::exp(-std::abs(d - kRing) / 10.0));

            auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            row[x] = byte(p.a) << 24 | byte(p.r) << 16 | byte(p.g) << 8 | byte(p.b);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

void write_png(cairo_surface_t* surface, const std::filesystem::path& path) {
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace Gen
