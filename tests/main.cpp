// The headless test harness: SDL runs on its offscreen video driver (which, unlike the dummy one,
// can make the OpenGL window the game asks for), the dummy audio driver and the software
// renderer, whose pixels read back exactly. Set here, before any test starts SDL. On Windows,
// where the offscreen driver makes no OpenGL window, the windows driver draws on the display
// wine is given.

#include <SDL2/SDL.h>  // SDL_MAIN_HANDLED comes from the build: main stays the suite's own
#include <gtest/gtest.h>

int main(int argc, char** argv) {
#ifdef _WIN32
    SDL_setenv("SDL_VIDEODRIVER", "windows", 1);
#else
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
#endif
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
