#pragma once
// An image cut into a grid of equal cells, numbered row by row from the top-left and drawn by
// number. Cell n lies at column n mod columns, row n div columns.

#include <string>

#include "graphics.h"

class SpriteMap {
public:
    SpriteMap(const std::string& file, int columns, int cell_w, int cell_h);

    // The source rectangle of cell n in the image.
    Graphics::Rect cell(int n) const;

    void draw(Graphics& graphics, int n, int x, int y) const;
    void draw_flip(Graphics& graphics, int n, int x, int y, bool flip_h, bool flip_v) const;
    void draw_rot(Graphics& graphics, int n, int x, int y, float angle, int cx, int cy) const;

private:
    std::string file;
    int columns;
    int cell_w;
    int cell_h;
};
