#pragma once
// Strings drawn byte by byte from a bitmap font: 16 cells per row holding the codes 32 to 126
// in order. Any other byte, each byte of a multi-byte UTF-8 character included, shows as a space.

#include <string>

#include "graphics.h"

class Text {
public:
    enum class Alignment { Left = 0, Center = 1, Right = 2 };

    // The font picture's grid: cells per row, and the first and last code it holds.
    static constexpr int kColumns = 16;
    static constexpr int kFirstCode = 32;
    static constexpr int kLastCode = 126;

    Text(const std::string& file, int glyph_w, int glyph_h);

    // (x, y) is where the alignment is measured from, and the top of the line.
    // Only Left breaks lines at a newline.
    void draw(Graphics& graphics, const std::string& s, int x, int y, Alignment alignment) const;

private:
    std::string file;
    int glyph_w;
    int glyph_h;
};
