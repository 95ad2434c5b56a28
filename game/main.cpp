// Vostrik: builds the game from its fixed configuration and runs it from the title screen. A game
// that cannot start says why in one line and exits with status 1.

#define SDL_MAIN_HANDLED
#include <SDL2/SDL_main.h>

#include "config.h"
#include "game.h"
#include "platform.h"
#include "title_screen.h"

int main(int, char**) {
#ifndef VOSTRIK_OPEN_LIBRARY_SEARCH  // only the planting test's control build leaves it out
    Platform::restrict_library_search();
#endif
    SDL_SetMainReady();
    // Before any line is written: a game started from a console writes its lines there.
    Platform::connect_standard_error();
    Game game(kConfig);
    if (!game.loop(new TitleScreen())) {
        Platform::report_failure(game.failure());
        return 1;
    }
    return 0;
}
