#pragma once
// One fixed rectangle of a named image, drawn unscaled with its top-left corner at (x, y).

#include <string>

#include "graphics.h"

class Sprite {
public:
    Sprite(const std::string& file, int x, int y, int w, int h);

    virtual void draw(Graphics& graphics, int x, int y) const;
    virtual void draw_flip(Graphics& graphics, int x, int y, bool flip_h, bool flip_v) const;
    // angle in radians, turning about (cx, cy) relative to (x, y).
    virtual void draw_rot(Graphics& graphics, int x, int y, float angle, int cx, int cy) const;

private:
    Graphics::Rect rect;
    std::string file;
};
