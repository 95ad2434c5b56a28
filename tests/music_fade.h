#pragma once
// Waiting for the mixer: its music fades run on the audio thread, in real time even on SDL's
// dummy driver, so a test that checks what follows a fade first lets it finish.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace harness {

// True once the music's fade has finished; false if it is still fading after three seconds.
inline bool fade_settles() {
    for (int waited = 0; waited < 3000; waited += 10) {
        if (Mix_FadingMusic() == MIX_NO_FADING) return true;
        SDL_Delay(10);
    }
    return false;
}

}  // namespace harness
