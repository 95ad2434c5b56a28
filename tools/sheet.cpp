// The contact sheet: every generated picture scaled up on one page, plus the arena and the title
// as the player sees them, so the content can be judged by eye in one look.

#include "content.h"
#include "draw.h"
#include "generator.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>

namespace Gen {
namespace {

// Reads four finished pictures back from disk (sprite sheet, font, logo, arena mask) and composes
// them on one tall page, which it writes out as a PNG. Every picture and glyph on the page goes
// through one clipped, scaled copy routine, and the text, body and cell helpers only work out
// which rectangle to take and where it lands. The page is laid out top to bottom by a running y:
// each section is a 20-pixel caption line, its content, then a margin. The page height is added up
// beforehand from the same steps, so the two must change together.
cairo_surface_t* load(const std::filesystem::path& p) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + p.string());
    return s;
}

// Copies the rectangle (sx, sy, w, h) of src to (dx, dy), scaled by k with hard pixel edges.
void blit(cairo_t* cr, cairo_surface_t* src, int sx, int sy, int w, int h, double dx, double dy, double k = 1) {
    // Translating before scaling keeps dx and dy in page pixels, while the clip and the source
    // offset are in source pixels. With sx = 64 and k = 4, source column 64 lands at dx and column
    // 65 at dx + 4. The clip keeps neighbouring cells out, and the restore lifts it, since cairo
    // clips only ever shrink.
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, k, k);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, src, -sx, -sy);
    // The filter belongs to the pattern that the line above has just installed, so it has to be
    // set after it.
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
    // Odd rows start one step in: with step 16, row 0 has light squares at 0, 32, 64 and row 1 at
    // 16, 48, 80. Squares may overrun the right and bottom edges, where the clip trims them.
    for (double yy = 0; yy < h; yy += step)
        for (double xx = (static_cast<int>(yy / step) % 2) * step; xx < w; xx += 2 * step)
            cairo_rectangle(cr, x + xx, y + yy, step, step);
    set_color(cr, hex(0x44444F));
    cairo_fill(cr);
    cairo_restore(cr);
}

constexpr int kW = Content::kPictureWidth, kH = Content::kPictureHeight, kCell = Content::kCellSize;

struct Writer {
    // Borrowed: the writer never destroys it, so the surface must outlive the writer.
    cairo_surface_t* font;
    void text(cairo_t* cr, const std::string& s, double x, double y, double k = 1) const {
        for (unsigned char c : s) {
            // Each byte is one glyph, and a byte outside the font's range becomes a space but
            // still advances x. The unsigned loop variable keeps bytes above 127 from turning
            // negative.
            const int code = c >= Content::kFirstGlyph && c <= Content::kLastGlyph ? c : ' ';
            blit(cr, font, Content::glyph_x(code), Content::glyph_y(code), Content::kGlyphWidth, Content::kGlyphHeight,
                 x, y, k);
            x += Content::kGlyphWidth * k;
        }
    }
    // The width of s in pixels at scale 1.
    static double width(const std::string& s) { return Content::kGlyphWidth * static_cast<double>(s.size()); }
};

// A body's resting picture from the sheet, its centre at (x, y), scaled by k.
void picture(cairo_t* cr, cairo_surface_t* sprites, const Content::BodyKind& body, double x, double y, double k = 1) {
    // Half of the scaled size: a 64-pixel body at k = 2 gives 64, so it spans x - 64 to x + 64.
    const double half = k * body.size() / 2;
    blit(cr, sprites, Content::cell_x(body.cell), Content::cell_y(body.cell), body.size(), body.size(), x - half, y - half, k);
}
// One cell of the sheet, centred at (x, y).
void cell(cairo_t* cr, cairo_surface_t* sprites, int n, double x, double y) {
    // Takes exactly one cell, so a body larger than that needs picture() instead. In return n can
    // name any frame, not just the resting one.
    blit(cr, sprites, Content::cell_x(n), Content::cell_y(n), kCell, kCell, x - kCell / 2.0, y - kCell / 2.0);
}

// A field of pale stars like the game's, at 1:1.
void stars(cairo_t* cr, double x, double y, double w, double h, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    set_color(cr, hex(0x000000));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    for (int i = 0; i < 1400; ++i) {
        // Flooring puts each star on a whole pixel, so its 1 x 1 square stays sharp instead of
        // smearing over neighbours.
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

    // The sprite sheet at 4x, and beside it each body's resting picture at 1x and 2x, one row each.
    constexpr int kPad = 24, kZoom = 4, kRowGap = 8;
    constexpr int sheet_w = kZoom * Content::kSheetMinWidth, sheet_h = kZoom * Content::kSheetMinHeight;
    int bodies_h = kRowGap;
    // Must match the row advance in the drawing loop below: a 32-pixel body takes 64 for its 2x
    // picture plus a gap of 8.
    for (const Content::BodyKind& b : Content::kBodyKinds) bodies_h += 2 * b.size() + kRowGap;
    const int sprites_h = std::max(sheet_h, bodies_h);
    const int font_h = kZoom * Content::kFontHeight;
    const int page_h = kPad + 20 + sprites_h + kPad + 20 + kH + kPad + 20 + kH + kPad + 20 + font_h + kPad;
    cairo_surface_t* s = new_surface(kW + 2 * kPad, page_h);
    cairo_t* cr = cairo_create(s);
    set_color(cr, hex(0x1A1A22));
    cairo_paint(cr);
    double y = kPad;

    // cell numbers in the corners
    w.text(cr, std::string(Content::kSpriteSheet) + " x4", kPad, y);
    y += 20;
    checker(cr, kPad, y, sheet_w, sheet_h, 16);
    blit(cr, sprites, 0, 0, Content::kSheetMinWidth, Content::kSheetMinHeight, kPad, y, kZoom);
    constexpr int zoomed = kZoom * kCell;
    for (int n = 0; n < Content::kSheetMinHeight / kCell * Content::kSheetColumns; ++n) {
        const double cx = kPad + kZoom * Content::cell_x(n), cy = y + kZoom * Content::cell_y(n);
        // The half-pixel inset centres the 1-pixel line on pixel centres, so it stays crisp, and
        // the shortened side keeps the far edge inside the same cell.
        cairo_rectangle(cr, cx + 0.5, cy + 0.5, zoomed - 1, zoomed - 1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        w.text(cr, std::to_string(n), cx + 3, cy + 2);
    }
    {
        const double x0 = kPad + sheet_w + 16;
        set_color(cr, hex(0x000000));
        cairo_rectangle(cr, x0, y, kW + kPad - x0, sprites_h);
        cairo_fill(cr);
        double row = y + kRowGap;
        for (const Content::BodyKind& b : Content::kBodyKinds) {
            picture(cr, sprites, b, x0 + 12 + kCell, row + b.size());
            // Adding b.size(), half the doubled width, keeps the left edges of the 2x pictures
            // aligned whatever the body's size. Both pictures share a centre b.size() below the
            // row's top, so the doubled one starts exactly there.
            picture(cr, sprites, b, x0 + 36 + 2 * kCell + b.size(), row + b.size(), 2);
            row += 2 * b.size() + kRowGap;
        }
    }
    y += sprites_h + kPad;

    // the arena as played: stars, mask, bodies, ring, clock and lives
    w.text(cr, "arena 1:1", kPad, y);
    y += 20;
    {
        const double ox = kPad, oy = y, cx = ox + kW / 2.0, cy = oy + kH / 2.0;
        stars(cr, ox, oy, kW, kH, 7);
        blit(cr, mask, 0, 0, Content::kMaskWidth, Content::kMaskHeight, ox, oy);
        cell(cr, sprites, Content::kPawn.cell, cx - 210, cy - 120);
        cell(cr, sprites, Content::kPawn.cell, cx + 150, cy + 230);
        cell(cr, sprites, Content::kDodgyBoi.cell, cx + 260, cy - 160);
        cell(cr, sprites, Content::kKickler.cell, cx - 90, cy + 150);
        cell(cr, sprites, Content::kKickler.cell + 3, cx + 120, cy - 60);
        // Frame 5 has the spiral turned by 5/15, a third of a turn.
        cell(cr, sprites, Content::kDizzyJon.cell + 5, cx - 250, cy + 110);
        cell(cr, sprites, Content::kHacker.cell + 3, cx + 300, cy + 40);
        picture(cr, sprites, Content::kPusher, cx - 140, cy - 190);
        picture(cr, sprites, Content::kPlayer, cx, cy);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, Content::kRingRadius, 0, 2 * pi);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        for (int i = 0; i < 3; ++i) cell(cr, sprites, Content::kLifeIcon.cell, ox + kCell * i + kCell / 2.0, oy + kCell / 2.0);
        const std::string clock = "1:05.50";
        // Subtracting the text's width makes the clock end at the arena's right edge.
        w.text(cr, clock, ox + kW - Writer::width(clock), oy);
    }
    y += kH + kPad;

    // the title screen as shown, with the Kickler in the gallery
    w.text(cr, "title 1:1", kPad, y);
    y += 20;
    {
        const double ox = kPad, oy = y, cx = ox + kW / 2.0, cy = oy + kH / 2.0;
        stars(cr, ox, oy, kW, kH, 11);
        blit(cr, logo, 0, 0, Content::kLogoWidth, Content::kLogoHeight, ox + (kW - Content::kLogoWidth) / 2, oy + 80);
        const std::string name(Content::kKickler.name), desc(Content::kKickler.description), prompt = "Press start";
        picture(cr, sprites, Content::kKickler, cx, cy);
        w.text(cr, name, cx - Writer::width(name) / 2, cy + 40);
        w.text(cr, desc, cx - Writer::width(desc) / 2, cy + 64);
        w.text(cr, prompt, cx - Writer::width(prompt) / 2, oy + kH - 32);
    }
    y += kH + kPad;

    // the font at 4x and the logo on a checkerboard
    w.text(cr, std::string(Content::kFont) + " x4, " + Content::kLogo, kPad, y);
    y += 20;
    const double logo_x = kPad + kZoom * Content::kFontWidth + 24;
    checker(cr, kPad, y, kZoom * Content::kFontWidth, font_h, 16);
    blit(cr, font, 0, 0, Content::kFontWidth, Content::kFontHeight, kPad, y, kZoom);
    checker(cr, logo_x, y, Content::kLogoWidth, Content::kLogoHeight, 16);
    blit(cr, logo, 0, 0, Content::kLogoWidth, Content::kLogoHeight, logo_x, y);
    // The page reserves only font_h for this section, so the logo and both sample lines have to
    // fit within that height.
    w.text(cr, "The quick brown fox jumps over the lazy dog. 0123456789 {[()]} !?#%&*+-=/<>", logo_x, y + 200);
    w.text(cr, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", logo_x, y + 224, 2);

    cairo_destroy(cr);
    write_png(s, out);
    for (auto* p : {s, sprites, font, logo, mask}) cairo_surface_destroy(p);
}

}  // namespace Gen
