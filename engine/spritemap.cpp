/*
 * Every draw turns the cell number into a source rectangle through cell and blits it at the cell's
 * own size.
 */
#include "spritemap.h"

SpriteMap::SpriteMap(const std::string& file_name, int cols, int w, int h)
    : file(file_name), columns(cols), cell_w(w), cell_h(h) {}

// Needs columns above zero. With 8 columns of 16 by 16 cells, cell 10 starts at (32, 16).
Graphics::Rect SpriteMap::cell(int n) const { return {(n % columns) * cell_w, (n / columns) * cell_h, cell_w, cell_h}; }

void SpriteMap::draw(Graphics& graphics, int n, int x, int y) const {
    graphics.blit(file, cell(n), {x, y, cell_w, cell_h});
}

void SpriteMap::draw_flip(Graphics& graphics, int n, int x, int y, bool flip_h, bool flip_v) const {
    graphics.blit_flip(file, cell(n), {x, y, cell_w, cell_h}, flip_h, flip_v);
}

void SpriteMap::draw_rot(Graphics& graphics, int n, int x, int y, float angle, int cx, int cy) const {
    graphics.blit_rot(file, cell(n), {x, y, cell_w, cell_h}, angle, {cx, cy});
}
