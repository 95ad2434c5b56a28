#pragma once
// A stand-in first screen that shows the arena's ring until the title screen exists.

#include "screen.h"

class RingScreen : public Screen {
public:
    bool update(Input const& input, Audio& audio, unsigned int elapsed) override;
    void draw(Graphics& graphics) const override;
};
