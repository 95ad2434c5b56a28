#pragma once
// A key press or release, or a window going out of view and back, as SDL's event queue carries it:
// the one builder of such events for the tests and the seeded same-numbers run. It needs nothing but SDL, so the browser build of that
// run includes it too.

#include <SDL2/SDL.h>

namespace harness {

inline SDL_Event key_event(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    return e;
}
inline SDL_Event key_down(SDL_Scancode code, Uint8 repeat = 0) { return key_event(SDL_KEYDOWN, code, repeat); }
inline SDL_Event key_up(SDL_Scancode code, Uint8 repeat = 0) { return key_event(SDL_KEYUP, code, repeat); }

// Pushes the key's press or release, as a player's key would arrive.
inline void push_key(SDL_Scancode code, bool down) {
    SDL_Event e = down ? key_down(code) : key_up(code);
    SDL_PushEvent(&e);
}

// Pushes a window event (shown, hidden, minimised, restored, focus lost...), as the desktop or the
// browser reports the game's window or page going out of view and back.
inline void push_window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

}  // namespace harness
