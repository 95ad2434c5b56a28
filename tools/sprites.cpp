// The sprite sheet: every body of the game, drawn as a shaded disc that fills exactly its
// collision circle, because players judge contact by eye.

#include "content.h"
#include "draw.h"
#include "generator.h"

#include <algorithm>
#include <array>
#include <random>

namespace Gen {
namespace {

constexpr int kCell = Content::kCellSize;

// A lit ball: dark rim, radial shading from the upper left, a soft specular spot.
struct BodyColors {
    Rgb rim, light, mid, dark;
};

void ball(cairo_t* cr, double cx, double cy, double r, const BodyColors& c, double rim_width) {
    fill_circle(cr, cx, cy, r, c.rim);
    cairo_pattern_t* p = radial(cx - 0.35 * r, cy - 0.4 * r, 1.35 * r,
                                {{0.0, c.light}, {0.45, c.mid}, {1.0, c.dark}});
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r - rim_width);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void specular(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_new_path(cr);
    ellipse_path(cr, cx - 0.38 * r, cy - 0.45 * r, 0.32 * r, 0.18 * r, -0.6);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// Everything drawn for a body stays inside its circle.
void clip_circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r);
    cairo_clip(cr);
    cairo_new_path(cr);
}

}  // namespace

// The player: the friendliest thing on screen, a bright teal ball with a smile.
// Designed at radius 15 and scaled for the life icon and the game's icon.
void draw_player(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, r / 15.0, r / 15.0);
    ball(cr, 0, 0, 15, {hex(0x07505C), hex(0xC8FFF6), hex(0x22D8D2), hex(0x0B8796)}, 1.4);

    const Rgb ink = hex(0x082A36);
    for (double ex : {-3.6, 3.6}) {
        cairo_new_path(cr);
        ellipse_path(cr, ex, -1.2, 1.55, 2.4);
        set_color(cr, ink);
        cairo_fill(cr);
        fill_circle(cr, ex + 0.5, -2.1, 0.65, hex(0xFFFFFF));
    }
    // cheeks
    for (double ex : {-7.0, 7.0}) {
        cairo_new_path(cr);
        ellipse_path(cr, ex, 3.2, 1.9, 1.1);
        set_color(cr, hex(0xFF7FA8), 0.45);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 2.2, 3.8, 0.25 * pi, 0.75 * pi);
    set_color(cr, ink);
    cairo_set_line_width(cr, 1.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    specular(cr, 0, 0, 15, 0.8);
    cairo_restore(cr);
}

namespace {

// The Pawn: a small plain amber ball with a vacant look.
void draw_pawn(cairo_t* cr, double cx, double cy, double r) {
    ball(cr, cx, cy, r, {hex(0x6B3F05), hex(0xFFF4B0), hex(0xFFC02E), hex(0xC07F0A)}, 1.0);
    fill_circle(cr, cx - 1.7, cy + 0.2, 0.95, hex(0x3A2200));
    fill_circle(cr, cx + 1.7, cy + 0.2, 0.95, hex(0x3A2200));
    specular(cr, cx, cy, r, 0.85);
}

// The Dodgy Boi: a small lime ball carrying a lightning bolt, because it is quick.
void draw_dodgy_boi(cairo_t* cr, double cx, double cy, double r) {
    ball(cr, cx, cy, r, {hex(0x1B4F06), hex(0xEEFFC0), hex(0x8CF03C), hex(0x3F9A10)}, 1.0);
    static constexpr std::array<std::array<double, 2>, 6> bolt{
        {{2.0, -6.0}, {-3.6, 1.0}, {-0.4, 1.0}, {-2.0, 6.0}, {3.6, -1.1}, {0.4, -1.1}}};
    cairo_new_path(cr);
    for (const auto& p : bolt) cairo_line_to(cr, cx + p[0], cy + p[1]);
    cairo_close_path(cr);
    set_color(cr, hex(0x1B4F06), 0.85);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set_color(cr, hex(0xFFFFFF));
    cairo_fill(cr);
}

// The Kickler: an angry red ball with a charge ring; windup 0 is at rest, 1 to 4 fill the ring
// a quarter at a time while the body heats up and the face tenses, so the kick reads as loading.
void draw_kickler(cairo_t* cr, double cx, double cy, double r, int windup) {
    const double t = windup / 4.0;
    const Rgb mid = mix(hex(0xF04A2A), hex(0xFF9A1F), t * 0.8);
    const Rgb light = mix(hex(0xFFA07A), hex(0xFFF1A0), t);
    ball(cr, cx, cy, r, {hex(0x5C1206), light, mid, hex(0xA01A10)}, 1.3);

    // the ring's track, then its charge from twelve o'clock clockwise
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 11.8, 0, 2 * pi);
    set_color(cr, hex(0x4A0A04), 0.75);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    if (windup > 0) {
        const double a0 = -0.5 * pi, a1 = a0 + 2 * pi * t;
        const Rgb charge = mix(hex(0xFFD21F), hex(0xFFFDE8), t);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 11.8, a0, a1);
        set_color(cr, charge, 0.35);
        cairo_set_line_width(cr, 4.4);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 11.8, a0, a1);
        set_color(cr, charge);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }

    // eyes narrow and brows drop as the kick loads
    const Rgb ink = hex(0x2A0402);
    const double eye_h = 2.3 - 0.9 * t, brow_drop = 1.2 * t;
    for (int side : {-1, 1}) {
        const double ex = cx + side * 3.6, ey = cy - 1.0;
        cairo_new_path(cr);
        ellipse_path(cr, ex, ey, 1.9, eye_h);
        set_color(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipse_path(cr, ex - side * 0.4, ey + 0.2, 1.0, std::min(1.2, eye_h));
        set_color(cr, ink);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 6.2, cy - 4.8 + brow_drop * 0.3);
        cairo_line_to(cr, cx + side * 1.4, cy - 2.8 + brow_drop);
        cairo_set_line_width(cr, 1.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        set_color(cr, ink);
        cairo_stroke(cr);
    }
    // mouth: a hard line at rest, gritted teeth under strain
    cairo_new_path(cr);
    if (windup < 2) {
        cairo_move_to(cr, cx - 2.8, cy + 4.6);
        cairo_line_to(cr, cx + 2.8, cy + 4.0);
        cairo_set_line_width(cr, 1.2);
        set_color(cr, ink);
        cairo_stroke(cr);
    } else {
        cairo_rectangle(cr, cx - 3.6, cy + 3.0, 7.2, 2.8);
        set_color(cr, hex(0xFFFFFF));
        cairo_fill_preserve(cr);
        set_color(cr, ink);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - 3.6, cy + 4.4);
        cairo_line_to(cr, cx + 3.6, cy + 4.4);
        for (double x : {-1.2, 1.2}) {
            cairo_move_to(cr, cx + x, cy + 3.0);
            cairo_line_to(cr, cx + x, cy + 5.8);
        }
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    specular(cr, cx, cy, r, 0.55);
}

// The Dizzy Jon: a violet ball with a two-armed spiral. Frame k of 16 turns it by k/15 of a turn,
// so the first and last frames are the same picture, each shown half as long by the game: the
// loop has no seam.
void draw_dizzy_jon(cairo_t* cr, double cx, double cy, double r, int frame) {
    ball(cr, cx, cy, r, {hex(0x2B0C57), hex(0xE6C8FF), hex(0x9A4DFF), hex(0x5418B0)}, 1.3);
    const double turn = 2 * pi * frame / 15.0;
    cairo_save(cr);
    clip_circle(cr, cx, cy, 13.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int arm = 0; arm < 2; ++arm) {
        cairo_new_path(cr);
        for (int i = 0; i <= 60; ++i) {
            const double th = i / 60.0 * 2.6 * pi;
            const double rad = 0.8 + 4.6 * th / pi;
            const double a = th + turn + arm * pi;
            cairo_line_to(cr, cx + rad * std::cos(a), cy + rad * std::sin(a));
        }
        set_color(cr, arm == 0 ? hex(0xFFFFFF) : hex(0xFFB8F2), 0.95);
        cairo_set_line_width(cr, 1.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    fill_circle(cr, cx, cy, 1.6, hex(0xFFFFFF));
    specular(cr, cx, cy, r, 0.45);
}

// The Pusher: a heavy riveted steel ball with a visor, drawn whole into 64 x 64.
void draw_pusher(cairo_t* cr, double cx, double cy, double r) {
    ball(cr, cx, cy, r, {hex(0x161B24), hex(0xD2DCE8), hex(0x74849A), hex(0x303A48)}, 2.6);

    // the inner plate, bevelled
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 19.5, 0, 2 * pi);
    set_color(cr, hex(0x1E2530), 0.85);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 20.8, 0.9 * pi, 1.9 * pi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    for (int i = 0; i < 8; ++i) {
        const double a = (i + 0.5) * pi / 4;
        const double rx = cx + 24.4 * std::cos(a), ry = cy + 24.4 * std::sin(a);
        fill_circle(cr, rx + 0.4, ry + 0.5, 1.9, hex(0x141820), 0.7);
        cairo_pattern_t* p = radial(rx - 0.6, ry - 0.7, 2.4, {{0, hex(0xF4F8FF)}, {1, hex(0x6A788C)}});
        cairo_new_path(cr);
        circle_path(cr, rx, ry, 1.7);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }

    // heavy brow visor with two glowing slits
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 17, cy - 9);
    cairo_line_to(cr, cx + 17, cy - 9);
    cairo_line_to(cr, cx + 15, cy + 0.5);
    cairo_line_to(cr, cx, cy + 2.5);
    cairo_line_to(cr, cx - 15, cy + 0.5);
    cairo_close_path(cr);
    set_color(cr, hex(0x12161D));
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 3.0, cy - 3.2);
        cairo_line_to(cr, cx + side * 12.5, cy - 5.4);
        cairo_line_to(cr, cx + side * 12.0, cy - 2.6);
        cairo_line_to(cr, cx + side * 3.0, cy - 0.8);
        cairo_close_path(cr);
        set_color(cr, hex(0xFFB020), 0.4);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke_preserve(cr);
        set_color(cr, hex(0xFFE07A));
        cairo_fill(cr);
    }
    // jaw grille
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - 9, cy + 7, 18, 7);
    set_color(cr, hex(0x12161D));
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
        cairo_rectangle(cr, cx - 7.6 + i * 3.4, cy + 8.4, 1.6, 4.2);
    }
    set_color(cr, hex(0x5A6878));
    cairo_fill(cr);
    specular(cr, cx, cy, r, 0.5);
}

// The Hacker's clean face: green pixel eyes and a zigzag mouth on a dark screen.
void hacker_face(cairo_t* cr) {
    cairo_rectangle(cr, 10, 10, 4, 4);
    cairo_rectangle(cr, 18, 10, 4, 4);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 9.5, 20);
    for (int i = 1; i <= 6; ++i) cairo_line_to(cr, 9.5 + i * 2.2, i % 2 ? 22.2 : 20);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// The Hacker: a dark screen-faced ball whose picture tears, colour-splits and sprinkles noise
// differently in each of its 8 frames, like a corrupted signal. Frame 0, its resting picture, is
// the cleanest.
void draw_hacker(cairo_t* cr, double cx, double cy, double r, int frame) {
    std::mt19937 rng(0x4A5C0000u + frame);
    auto uni = [&rng](double a, double b) { return a + (b - a) * (rng() / 4294967296.0); };

    cairo_surface_t* face = new_surface(kCell, kCell);
    cairo_t* fc = cairo_create(face);
    cairo_set_source_rgb(fc, 1, 1, 1);
    hacker_face(fc);
    cairo_destroy(fc);

    cairo_save(cr);
    clip_circle(cr, cx, cy, r);
    ball(cr, cx, cy, r, {hex(0x39FF88), hex(0x34304A), hex(0x16142A), hex(0x07060E)}, 1.7);

    // a few horizontal bands, each shifted sideways with its own colour split
    const int bands = frame == 0 ? 2 : 3 + static_cast<int>(rng() % 3);
    int y = 0;
    for (int b = 0; b < bands; ++b) {
        const int y1 = b == bands - 1 ? kCell : y + 4 + static_cast<int>(rng() % 9);
        const double shift = frame == 0 ? (b == 1 ? 1 : 0) : std::round(uni(-3.5, 3.5));
        const double split = frame == 0 ? 1 : 1 + std::round(uni(0, 1.6));
        cairo_save(cr);
        cairo_rectangle(cr, 0, y, kCell, y1 - y);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_set_source_rgba(cr, 1.0, 0.15, 0.85, 0.8);
        cairo_mask_surface(cr, face, shift - split, 0);
        cairo_set_source_rgba(cr, 0.0, 0.9, 1.0, 0.8);
        cairo_mask_surface(cr, face, shift + split, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        set_color(cr, hex(0x39FF88));
        cairo_mask_surface(cr, face, shift, 0);
        cairo_restore(cr);
        y = std::min(y1, kCell);
        if (y >= kCell) break;
    }
    // scanlines
    for (int row = 1; row < kCell; row += 2) cairo_rectangle(cr, 0, row, kCell, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    // dropped-out blocks: one bright tear and some noise
    if (frame > 0) {
        const double ty = std::floor(uni(4, 26));
        cairo_rectangle(cr, std::floor(uni(0, 10)), ty, std::floor(uni(10, 22)), frame % 3 == 0 ? 2 : 1);
        set_color(cr, frame % 2 ? hex(0xFFFFFF) : hex(0x39FF88), 0.85);
        cairo_fill(cr);
    }
    const int specks = frame == 0 ? 3 : 6 + static_cast<int>(rng() % 8);
    for (int i = 0; i < specks; ++i) {
        const double sx = std::floor(uni(3, 29)), sy = std::floor(uni(3, 29));
        cairo_rectangle(cr, sx, sy, 1 + rng() % 2, 1);
        static const Rgb kNoise[] = {hex(0x39FF88), hex(0xFF2BD6), hex(0x00E5FF), hex(0xFFFFFF)};
        set_color(cr, kNoise[rng() % 4], 0.9);
        cairo_fill(cr);
    }
    specular(cr, cx, cy, r, 0.22);
    cairo_restore(cr);
    cairo_surface_destroy(face);
}

}  // namespace

cairo_surface_t* make_sprites() {
    cairo_surface_t* sheet = new_surface(Content::kSheetMinWidth, Content::kSheetMinHeight);
    cairo_t* cr = cairo_create(sheet);

    // Each picture of a body, drawn whole at its cells' place with its disc centred in it and
    // clipped to its collision circle; draw(c, r, frame) paints around (c, c).
    auto body = [cr](const Content::BodyKind& kind, auto&& draw) {
        const double c = kind.size() / 2.0;
        for (int frame = 0; frame < kind.frames; ++frame) {
            const int n = kind.cell + frame;
            cairo_save(cr);
            cairo_translate(cr, Content::cell_x(n), Content::cell_y(n));
            clip_circle(cr, c, c, kind.radius);
            draw(c, static_cast<double>(kind.radius), frame);
            cairo_restore(cr);
        }
    };
    body(Content::kPlayer, [cr](double c, double r, int) { draw_player(cr, c, c, r); });
    body(Content::kLifeIcon, [cr](double c, double r, int) { draw_player(cr, c, c, r); });
    body(Content::kPawn, [cr](double c, double r, int) { draw_pawn(cr, c, c, r); });
    body(Content::kDodgyBoi, [cr](double c, double r, int) { draw_dodgy_boi(cr, c, c, r); });
    body(Content::kKickler, [cr](double c, double r, int windup) { draw_kickler(cr, c, c, r, windup); });
    body(Content::kDizzyJon, [cr](double c, double r, int frame) { draw_dizzy_jon(cr, c, c, r, frame); });
    body(Content::kHacker, [cr](double c, double r, int frame) { draw_hacker(cr, c, c, r, frame); });
    body(Content::kPusher, [cr](double c, double r, int) { draw_pusher(cr, c, c, r); });

    cairo_destroy(cr);
    cairo_surface_flush(sheet);
    return sheet;
}

}  // namespace Gen
