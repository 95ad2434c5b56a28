// Vostrik: builds the game from its fixed configuration and runs it from the first screen.

#define SDL_MAIN_HANDLED
#include <SDL2/SDL_main.h>

#include "config.h"
#include "game.h"
#include "ring_screen.h"

int main(int, char**) {
    SDL_SetMainReady();
    Game game(kConfig);
    game.loop(new RingScreen());
    return 0;
}
