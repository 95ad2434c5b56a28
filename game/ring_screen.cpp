/*
 * Draws a centred circle outline and stays up, since update always returns true.
 */
#include "ring_screen.h"

#include "graphics.h"

bool RingScreen::update(Input const&, Audio&, unsigned int) { return true; }

void RingScreen::draw(Graphics& graphics) const {
    graphics.draw_circle({graphics.width() / 2, graphics.height() / 2}, 350, 0xFFFFFFFF, false);
}
