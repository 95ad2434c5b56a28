#pragma once
// The game's fixed settings: a 1280 x 720 logical picture, desktop fullscreen with vertical
// synchronisation, scaled to the whole display without the whole-multiple restriction.
// Everything in the game reads the picture size from kConfig; the world's origin is its centre.

#include "game.h"

struct Config : Game::Config {
    Config() {
        graphics.title = "Vostrik";
        graphics.width = 1280;
        graphics.height = 720;
        graphics.integer_scale = false;
        graphics.fullscreen = true;
        graphics.scale = 1;
    }
};

inline const Config kConfig;
