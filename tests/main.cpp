// The headless test harness: SDL runs on its offscreen video driver (which, unlike the dummy one,
// can make the OpenGL window the game asks for), the dummy audio driver and the software
// renderer, whose pixels read back exactly. Set here, before any test starts SDL.

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
