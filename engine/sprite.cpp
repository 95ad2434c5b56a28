/*
 * Each draw hands Graphics the stored source rectangle and a destination of the same width and
 * height at the given point.
 */
#include "sprite.h"

// The rectangle is stored as given, without a check against the image.
Sprite::Sprite(const std::string& file_name, int x, int y, int w, int h) : rect{x, y, w, h}, file(file_name) {}

void Sprite::draw(Graphics& graphics, int x, int y) const { graphics.blit(file, rect, {x, y, rect.w, rect.h}); }

void Sprite::draw_flip(Graphics& graphics, int x, int y, bool flip_h, bool flip_v) const {
    graphics.blit_flip(file, rect, {x, y, rect.w, rect.h}, flip_h, flip_v);
}

void Sprite::draw_rot(Graphics& graphics, int x, int y, float angle, int cx, int cy) const {
    graphics.blit_rot(file, rect, {x, y, rect.w, rect.h}, angle, {cx, cy});
}
