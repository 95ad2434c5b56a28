#include "text.h"

Text::Text(const std::string& file_name, int w, int h) : file(file_name), glyph_w(w), glyph_h(h) {}

void Text::draw(Graphics& graphics, const std::string& s, int x, int y, Alignment alignment) const {
    if (s.empty()) return;
    const int len = static_cast<int>(s.size());
    int cx = x;
    if (alignment == Alignment::Center) cx = x - (glyph_w / 2) * len;
    if (alignment == Alignment::Right) cx = x - glyph_w * len;
    int cy = y;
    for (const char byte : s) {
        const int c = static_cast<unsigned char>(byte);
        const bool printable = c >= kFirstCode && c <= kLastCode;
        const Graphics::Rect source = printable
            ? Graphics::Rect{(c % kColumns) * glyph_w, ((c - kFirstCode) / kColumns) * glyph_h, glyph_w, glyph_h}
            : Graphics::Rect{0, 0, glyph_w, glyph_h};
        graphics.blit(file, source, {cx, cy, glyph_w, glyph_h});
        if (c == '\n' && alignment == Alignment::Left) {
            cx = x;
            cy += glyph_h;
        } else {
            cx += glyph_w;
        }
    }
}
