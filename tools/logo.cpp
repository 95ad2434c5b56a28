// The title logo: "VOSTRIK" from a TrueType font's outlines, slanted for speed, with a neon glow,
// a block shadow, a double outline and a sunset fill cut by horizon stripes.

#include "content.h"
#include "draw.h"
#include "generator.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace Gen {
namespace {

// Handed through FreeType as the untyped user pointer; the callbacks add x to the glyph's own
// coordinates, which start at zero for each letter.
struct OutlineTarget {
    cairo_t* cr;
    double x;  // pen position
};

OutlineTarget* target(void* user) { return static_cast<OutlineTarget*>(user); }

// FreeType reports no end of contour, so each new contour closes the one before it; on the very
// first call there is no current point and the close does nothing. Coordinates are 26.6 fixed
// point, so 1600 means 25 pixels, and y is negated because fonts count upward and cairo downward.
// Returning 0 lets the decomposition go on.
int ft_move(const FT_Vector* to, void* user) {
    auto* t = target(user);
    cairo_close_path(t->cr);
    cairo_move_to(t->cr, t->x + to->x / 64.0, -to->y / 64.0);
    return 0;
}
int ft_line(const FT_Vector* to, void* user) {
    auto* t = target(user);
    cairo_line_to(t->cr, t->x + to->x / 64.0, -to->y / 64.0);
    return 0;
}
// cairo has only cubic curves, so the quadratic is raised exactly: each cubic control lies two
// thirds of the way from an end point to the conic control. In x, ends 0 and 6 with control 3 give
// 2 and 4. The start point comes from cairo and already includes the pen offset.
int ft_conic(const FT_Vector* c, const FT_Vector* to, void* user) {
    auto* t = target(user);
    double x0, y0;
    cairo_get_current_point(t->cr, &x0, &y0);
    const double cx = t->x + c->x / 64.0, cy = -c->y / 64.0;
    const double x3 = t->x + to->x / 64.0, y3 = -to->y / 64.0;
    cairo_curve_to(t->cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x3 + 2.0 / 3 * (cx - x3),
                   y3 + 2.0 / 3 * (cy - y3), x3, y3);
    return 0;
}
int ft_cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* t = target(user);
    cairo_curve_to(t->cr, t->x + c1->x / 64.0, -c1->y / 64.0, t->x + c2->x / 64.0, -c2->y / 64.0,
                   t->x + to->x / 64.0, -to->y / 64.0);
    return 0;
}

// The word's outline as a cairo path, in font pixels at a 100-pixel em, baseline at y = 0.
cairo_path_t* word_path(const std::string& ttf, const char* word, double tracking) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) throw std::runtime_error("cannot start FreeType");
    FT_Face face;
    if (FT_New_Face(lib, ttf.c_str(), 0, &face)) {
        FT_Done_FreeType(lib);
        throw std::runtime_error("cannot open logo font " + ttf);
    }
    // 100 points at 72 dpi make 100 pixels; the zero width means the same as the height.
    FT_Set_Char_Size(face, 0, 100 * 64, 72, 72);

    // Only a context to collect the path is needed and nothing is painted, so one pixel is enough.
    cairo_surface_t* scratch = new_surface(1, 1);
    cairo_t* cr = cairo_create(scratch);
    OutlineTarget t{cr, 0};
    FT_Outline_Funcs funcs{};
    funcs.move_to = ft_move;
    funcs.line_to = ft_line;
    funcs.conic_to = ft_conic;
    funcs.cubic_to = ft_cubic;
    FT_UInt previous = 0;
    for (const char* p = word; *p; ++p) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(*p));
        // Index 0 stands for no previous letter, so the first letter gets no kerning.
        if (previous && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &k);
            t.x += k.x / 64.0;
        }
        // Unhinted outlines keep their true shape, which matters because make_logo scales and
        // slants them afterwards.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            throw std::runtime_error("logo font lacks an outline for a letter");
        // The next load reuses the face's glyph slot, so the outline is consumed here. The close
        // after it finishes the last contour, which no further ft_move would close for this
        // letter.
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &t);
        cairo_close_path(cr);
        t.x += face->glyph->advance.x / 64.0 + tracking;
        previous = index;
    }
    // The copy outlives the context; the caller frees it with cairo_path_destroy.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return path;
}

// Three box blurs approximate a gaussian; data is premultiplied ARGB32, blurred in place.
void blur(cairo_surface_t* s, int radius) {
    // Pending drawing must reach memory before the pixels are read directly; the mark_dirty at the
    // end tells cairo they changed.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<float> a(static_cast<size_t>(w) * h * 4), b(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x) a[(static_cast<size_t>(y) * w * 4) + x] = data[y * stride + x];
    // src and dst must be different buffers, since the running sum still reads source values
    // behind the pixel being written.
    auto pass = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l)
            for (int c = 0; c < 4; ++c) {
                auto idx = [&](int i) {
                    const int x = horizontal ? i : l, y = horizontal ? l : i;
                    return (static_cast<size_t>(y) * w + x) * 4 + c;
                };
                float sum = 0;
                // The window slides rather than being summed anew. With radius 6 it starts with
                // pixels 0 to 6, then gains pixel 7 and drops nothing until pixel 0 leaves. Pixels
                // outside count as zero but the divisor stays 13, so the edges fade out.
                for (int i = -radius; i <= radius; ++i) sum += i >= 0 && i < n ? src[idx(i)] : 0;
                for (int i = 0; i < n; ++i) {
                    dst[idx(i)] = sum / (2 * radius + 1);
                    const int add = i + radius + 1, drop = i - radius;
                    if (add < n) sum += src[idx(add)];
                    if (drop >= 0) sum -= src[idx(drop)];
                }
            }
    };
    // Each round goes from a to b and back, so the result ends in a.
    for (int k = 0; k < 3; ++k) {
        pass(a, b, true);
        pass(b, a, false);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x)
            data[y * stride + x] = static_cast<unsigned char>(std::clamp(a[(static_cast<size_t>(y) * w * 4) + x] + 0.5f, 0.f, 255.f));
    cairo_surface_mark_dirty(s);
}

// A four-pointed twinkle.
void sparkle(cairo_t* cr, double x, double y, double size) {
    // Both controls of each side sit at the same point near the centre, pulling the sides inward:
    // 1.56 pixels off on each axis for size 13.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - size);
    cairo_curve_to(cr, x + 0.12 * size, y - 0.12 * size, x + 0.12 * size, y - 0.12 * size, x + size, y);
    cairo_curve_to(cr, x + 0.12 * size, y + 0.12 * size, x + 0.12 * size, y + 0.12 * size, x, y + size);
    cairo_curve_to(cr, x - 0.12 * size, y + 0.12 * size, x - 0.12 * size, y + 0.12 * size, x - size, y);
    cairo_curve_to(cr, x - 0.12 * size, y - 0.12 * size, x - 0.12 * size, y - 0.12 * size, x, y - size);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    fill_circle(cr, x, y, size * 0.22, hex(0xFFFFFF));
}

}  // namespace

// Paints one path again and again, from the glow at the back to the sparkles in front, so the
// order of the blocks is the stacking order. The caller owns the returned surface.
cairo_surface_t* make_logo(const std::string& ttf_path) {
    constexpr int W = Content::kLogoWidth, H = Content::kLogoHeight;
    cairo_path_t* raw = word_path(ttf_path, "VOSTRIK", 2.0);

    // Fit the slanted word into the box, leaving room for the glow and the block shadow.
    constexpr double kSlant = 0.2, kBoxW = 452, kBoxH = 112;
    cairo_surface_t* scratch = new_surface(1, 1);
    cairo_t* m = cairo_create(scratch);
    cairo_append_path(m, raw);
    double x0, y0, x1, y1;
    cairo_fill_extents(m, &x0, &y0, &x1, &y1);
    cairo_destroy(m);
    cairo_surface_destroy(scratch);
    // The slant widens the word by 0.2 of its height. A raw word of 400 by 70 counts as 414 wide,
    // so the scale is the smaller of 452/414 = 1.09 and 112/70 = 1.6.
    const double scale = std::min(kBoxW / (x1 - x0 + kSlant * (y1 - y0)), kBoxH / (y1 - y0));
    const double word_w = (x1 - x0 + kSlant * (y1 - y0)) * scale, word_h = (y1 - y0) * scale;
    // Sits 4 left and 6 up of centre, since the block shadow reaches 4.4 right and 7.2 down.
    const double left = (W - word_w) / 2 - 4, top = (H - word_h) / 2 - 6;
    // x' = s (x - x0) - slant * s (y - y1), y' = s (y - y0): the baseline stays put, tops lean right
    cairo_matrix_t place;
    cairo_matrix_init(&place, scale, 0, -kSlant * scale, scale, left - scale * x0 + kSlant * scale * y1,
                      top - scale * y0);

    cairo_surface_t* s = new_surface(W, H);
    cairo_t* cr = cairo_create(s);
    // The matrix is restored before the caller strokes, so line widths are in surface pixels and
    // are not slanted with the letters.
    auto word = [&](cairo_t* c, double dx = 0, double dy = 0) {
        cairo_new_path(c);
        cairo_save(c);
        cairo_translate(c, dx, dy);
        cairo_transform(c, &place);
        cairo_append_path(c, raw);
        cairo_restore(c);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double top_y = top, bottom_y = top + word_h;

    // neon glow: cyan on the left fading to magenta on the right
    {
        cairo_surface_t* g = new_surface(W, H);
        cairo_t* gc = cairo_create(g);
        cairo_pattern_t* p = cairo_pattern_create_linear(left, 0, left + word_w, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.1, 0.85, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.2, 0.8);
        cairo_set_source(gc, p);
        word(gc, 2, 3);
        cairo_set_line_width(gc, 14);
        cairo_set_line_join(gc, CAIRO_LINE_JOIN_ROUND);
        // Stroking first fattens the letters by 7 pixels on each side; the path is kept so that
        // the fill can close their insides.
        cairo_stroke_preserve(gc);
        cairo_fill(gc);
        cairo_pattern_destroy(p);
        cairo_destroy(gc);
        blur(g, 6);
        cairo_set_source_surface(cr, g, 0, 0);
        cairo_paint_with_alpha(cr, 0.9);
        cairo_surface_destroy(g);
    }
    // block shadow, stepping down and right
    for (int i = 8; i >= 1; --i) {
        // Runs from the farthest copy to the nearest, so nearer ones cover farther ones; the
        // farthest is the darkest, with a mix of 8/8.
        word(cr, 0.55 * i, 0.9 * i);
        set_color(cr, mix(hex(0x3B1060), hex(0x12051F), i / 8.0));
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    // double outline
    word(cr);
    // A stroke straddles the edge, so this one reaches 3.5 pixels out and the cream one 1.6,
    // leaving a dark rim of 1.9. The sunset fill then covers their inner halves.
    set_color(cr, hex(0x10061E));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    word(cr);
    set_color(cr, hex(0xFFF3E0));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    // sunset fill
    {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, top_y, 0, bottom_y);
        const std::pair<double, Rgb> stops[] = {{0.0, hex(0xFFFCD8)}, {0.3, hex(0xFFD23C)}, {0.6, hex(0xFF7A22)},
                                                {1.0, hex(0xFF2E7E)}};
        for (const auto& [t, c] : stops) cairo_pattern_add_color_stop_rgb(p, t, c.r, c.g, c.b);
        word(cr);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // horizon stripes across the lower letters, thicker toward the bottom, plus a gloss on top
    cairo_save(cr);
    // The clip keeps stripes and gloss inside the letters and also empties the path, so the
    // rectangles start afresh.
    word(cr);
    cairo_clip(cr);
    for (int i = 0; i < 4; ++i) {
        // The stripes start at 0.6, 0.7, 0.8 and 0.9 of the word's height and grow from 1.6 to 4.3
        // pixels thick.
        const double y = top_y + word_h * (0.6 + 0.1 * i), thick = 1.6 + 0.9 * i;
        cairo_rectangle(cr, 0, y, W, thick);
    }
    set_color(cr, hex(0x5A1240), 0.9);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, top_y, W, word_h * 0.32);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);

    // Drawn after the restore has lifted the clip, so the points can reach beyond the letters.
    sparkle(cr, left + word_w * 0.275, top_y + 4, 13);
    sparkle(cr, left + word_w * 0.93, top_y + word_h * 0.15, 8);

    cairo_destroy(cr);
    // Freed only now because every call of word reads it.
    cairo_path_destroy(raw);
    cairo_surface_flush(s);
    return s;
}

}  // namespace Gen
