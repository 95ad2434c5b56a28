// The contact sheet: every generated picture scaled up on one page, plus the arena and the title
// as the player sees them, so the content can be judged by eye in one look.

#include "content.h"
#include "draw.h"
#include "generator.h"

#include <random>
#include <stdexcept>
#include <string>

namespace Gen {
namespace {

cairo_surface_t* load(const std::filesystem::path& p) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + p.string());
    return s;
}

// Copies the rectangle (sx, sy, w, h) of src to (dx, dy), scaled by k with hard pixel edges.
void blit(cairo_t* cr, cairo_surface_t* src, int sx, int sy, int w, int h, double dx, double dy, double k = 1) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, k, k);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, src, -sx, -sy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

void checker(cairo_t* cr, double x, double y, double w, double h, double step) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    set_color(cr, hex(0x34343E));
    cairo_paint(cr);
    for (double yy = 0; yy < h; yy += step)
        for (double xx = (static_cast<int>(yy / step) % 2) * step; xx < w; xx += 2 * step)
            cairo_rectangle(cr, x + xx, y + yy, step, step);
    set_color(cr, hex(0x44444F));
    cairo_fill(cr);
    cairo_restore(cr);
}

struct Writer {
    cairo_surface_t* font;
    void text(cairo_t* cr, const std::string& s, double x, double y, double k = 1) const {
        for (unsigned char c : s) {
            const int code = c >= 32 && c <= 126 ? c : 32;
            blit(cr, font, (code % 16) * 8, ((code - 32) / 16) * 16, 8, 16, x, y, k);
            x += 8 * k;
        }
    }
};

// A field of pale stars like the game's, at 1:1.
void stars(cairo_t* cr, double x, double y, double w, double h, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    set_color(cr, hex(0x000000));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    for (int i = 0; i < 1400; ++i) {
        const double px = std::floor(x + u(rng) * w), py = std::floor(y + u(rng) * h);
        cairo_rectangle(cr, px, py, 1, 1);
        cairo_set_source_rgba(cr, 0.8 + 0.2 * u(rng), 0.8 + 0.2 * u(rng), 0.8 + 0.2 * u(rng), 0.3 + 0.7 * u(rng));
        cairo_fill(cr);
    }
}

}  // namespace

void write_contact_sheet(const std::filesystem::path& dir, const std::filesystem::path& out) {
    cairo_surface_t* sprites = load(dir / Content::kSpriteSheet);
    cairo_surface_t* font = load(dir / Content::kFont);
    cairo_surface_t* logo = load(dir / Content::kLogo);
    cairo_surface_t* mask = load(dir / Content::kMask);
    const Writer w{font};

    constexpr int kPad = 24, kW = 1280 + 2 * kPad;
    const int sheet_h = kPad + 20 + 640 + kPad + 20 + 720 + kPad + 20 + 720 + kPad + 20 + 384 + kPad;
    cairo_surface_t* s = new_surface(kW, sheet_h);
    cairo_t* cr = cairo_create(s);
    set_color(cr, hex(0x1A1A22));
    cairo_paint(cr);
    double y = kPad;

    // the sprite sheet at 4x, cell numbers in the corners
    w.text(cr, "sprites.png x4", kPad, y);
    y += 20;
    checker(cr, kPad, y, 1024, 640, 16);
    blit(cr, sprites, 0, 0, 256, 160, kPad, y, 4);
    for (int n = 0; n < 40; ++n) {
        const double cx = kPad + 128 * (n % 8), cy = y + 128 * (n / 8);
        cairo_rectangle(cr, cx + 0.5, cy + 0.5, 127, 127);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        w.text(cr, std::to_string(n), cx + 3, cy + 2);
    }
    // the bodies at 1x and 2x beside it, on black
    {
        const double x0 = kPad + 1024 + 16;
        set_color(cr, hex(0x000000));
        cairo_rectangle(cr, x0, y, 1280 + kPad - x0, 640);
        cairo_fill(cr);
        const int cells[] = {0, 4, 5, 8, 12, 24, 16, 13};
        for (int i = 0; i < 8; ++i) {
            const int n = cells[i];
            blit(cr, sprites, 32 * (n % 8), 32 * (n / 8), 32, 32, x0 + 12, y + 12 + 64 * i, 1);
            blit(cr, sprites, 32 * (n % 8), 32 * (n / 8), 32, 32, x0 + 60, y + 12 + 64 * i - 16, 2);
        }
        blit(cr, sprites, 192, 0, 64, 64, x0 + 140, y + 12, 1);
        blit(cr, sprites, 192, 0, 64, 64, x0 + 120, y + 100, 2);
    }
    y += 640 + kPad;

    // the arena as played: stars, mask, bodies, ring, clock and lives
    w.text(cr, "arena 1:1", kPad, y);
    y += 20;
    {
        const double ox = kPad, oy = y;
        stars(cr, ox, oy, 1280, 720, 7);
        blit(cr, mask, 0, 0, 1280, 720, ox, oy);
        auto body = [&](int n, double x, double yy) { blit(cr, sprites, 32 * (n % 8), 32 * (n / 8), 32, 32, ox + 640 + x - 16, oy + 360 + yy - 16); };
        body(4, -210, -120);
        body(4, 150, 230);
        body(5, 260, -160);
        body(8, -90, 150);
        body(11, 120, -60);
        body(29, -250, 110);
        body(19, 300, 40);
        blit(cr, sprites, 192, 0, 64, 64, ox + 640 - 140 - 32, oy + 360 - 190 - 32);
        body(0, 0, 0);
        cairo_new_path(cr);
        cairo_arc(cr, ox + 640, oy + 360, 350, 0, 2 * pi);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) blit(cr, sprites, 32 * 5, 32, 32, 32, ox + 32 * i, oy);
        const std::string clock = "1:05.50";
        w.text(cr, clock, ox + 1280 - 8 * clock.size(), oy);
    }
    y += 720 + kPad;

    // the title screen as shown
    w.text(cr, "title 1:1", kPad, y);
    y += 20;
    {
        const double ox = kPad, oy = y;
        stars(cr, ox, oy, 1280, 720, 11);
        blit(cr, logo, 0, 0, 518, 177, ox + 381, oy + 80);
        const std::string desc = "They follow you and try to bump you when they're close.";
        blit(cr, sprites, 0, 32, 32, 32, ox + 640 - 16, oy + 360 - 16);
        w.text(cr, "Kickler", ox + 640 - 4 * 7, oy + 400);
        w.text(cr, desc, ox + 640 - 4 * static_cast<double>(desc.size()), oy + 424);
        w.text(cr, "Press start", ox + 640 - 44, oy + 720 - 32);
    }
    y += 720 + kPad;

    // the font at 4x and the logo on a checkerboard
    w.text(cr, "text.png x4, title.png", kPad, y);
    y += 20;
    checker(cr, kPad, y, 512, 384, 16);
    blit(cr, font, 0, 0, 128, 96, kPad, y, 4);
    checker(cr, kPad + 512 + 24, y, 518, 177, 16);
    blit(cr, logo, 0, 0, 518, 177, kPad + 512 + 24, y);
    w.text(cr, "The quick brown fox jumps over the lazy dog. 0123456789 {[()]} !?#%&*+-=/<>", kPad + 512 + 24, y + 200);
    w.text(cr, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", kPad + 512 + 24, y + 224, 2);

    cairo_destroy(cr);
    write_png(s, out);
    for (auto* p : {s, sprites, font, logo, mask}) cairo_surface_destroy(p);
}

}  // namespace Gen
