#pragma once
// Strings drawn byte by byte from a bitmap font: 16 cells per row holding the codes 32 to 126
// in order. Any other byte, each byte of a multi-byte UTF-8 character included, shows as a space.
// Where the picture is shown small (a phone's page), the font is drawn at a whole multiple of its
// size, so the capitals stay legible; at full size it is drawn as it is.

#include <string>

#include "graphics.h"

class Text {
public:
    enum class Alignment { Left = 0, Center = 1, Right = 2 };

    // The font picture's grid: cells per row, and the first and last code it holds.
    static constexpr int kColumns = 16;
    static constexpr int kFirstCode = 32;
    static constexpr int kLastCode = 126;
    // The least height of a capital as shown, in the surroundings' pixels: a 12 px font's.
    static constexpr float kLegibleCapitalPx = 9.0f;

    // capital_h is a capital's height in rows of its cell.
    Text(const std::string& file, int glyph_w, int glyph_h, int capital_h);

    // The multiple the font is drawn at: the least whole one whose capitals show at least
    // kLegibleCapitalPx tall at the graphics' shown scale.
    int scale(const Graphics& graphics) const;
    // The height of one line as drawn now.
    int line_height(const Graphics& graphics) const { return glyph_h * scale(graphics); }

    // (x, y) is where the alignment is measured from, and the top of the line. Only Left breaks
    // lines at a newline. A centred or right-aligned string that would be wider than the picture
    // is drawn at a smaller multiple, down to the font's own size; a left-aligned one is not.
    void draw(Graphics& graphics, const std::string& s, int x, int y, Alignment alignment) const;

private:
    std::string file;
    int glyph_w;
    int glyph_h;
    int capital_h;
};
