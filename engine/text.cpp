/*
 * Draws a string byte by byte from a glyph sheet, enlarged by a whole factor when its capitals
 * would show too small.
 */
#include "text.h"

#include <algorithm>
#include <cmath>

Text::Text(const std::string& file_name, int w, int h, int capital)
    : file(file_name), glyph_w(w), glyph_h(h), capital_h(capital) {}

int Text::scale(const Graphics& graphics) const {
    const float shown = static_cast<float>(capital_h) * graphics.shown_scale();
    // The negated test also catches NaN, and keeps zero out of the division below.
    if (!(shown > 0.0f) || shown >= kLegibleCapitalPx) return 1;
    return static_cast<int>(std::ceil(kLegibleCapitalPx / shown));
}

void Text::draw(Graphics& graphics, const std::string& s, int x, int y, Alignment alignment) const {
    if (s.empty()) return;
    const int len = static_cast<int>(s.size());
    int n = scale(graphics);
    // Shrinks to fit the picture's width, but never below 1: 20 glyphs of 8 px in 320 px allow 2.
    if (alignment != Alignment::Left) n = std::max(1, std::min(n, graphics.width() / (glyph_w * len)));
    const int w = glyph_w * n;
    const int h = glyph_h * n;
    int cx = x;
    if (alignment == Alignment::Center) cx = x - (w / 2) * len;
    if (alignment == Alignment::Right) cx = x - w * len;
    int cy = y;
    for (const char byte : s) {
        // Through unsigned char, bytes above 127 don't turn negative.
        const int c = static_cast<unsigned char>(byte);
        const bool printable = c >= kFirstCode && c <= kLastCode;
        const Graphics::Rect source = printable
            ? Graphics::Rect{(c % kColumns) * glyph_w, ((c - kFirstCode) / kColumns) * glyph_h, glyph_w, glyph_h}
            : Graphics::Rect{0, 0, glyph_w, glyph_h};
        graphics.blit(file, source, {cx, cy, w, h});
        // Only left-aligned text breaks lines; otherwise a newline takes up a glyph's width.
        if (c == '\n' && alignment == Alignment::Left) {
            cx = x;
            cy += h;
        } else {
            cx += w;
        }
    }
}
