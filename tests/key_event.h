#pragma once
// The events the tests and the seeded same-numbers run put through SDL's queue: a key pressed or
// released, a window going out of view and back, a quit request. The one builder of each and the
// one way to push them. It needs nothing but SDL, so the browser build of that run includes it too.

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

inline SDL_Event quit_event() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// Whether SDL queued it.
inline bool push_event(SDL_Event e) { return SDL_PushEvent(&e) == 1; }

// Pushes the key's press or release, as a player's key would arrive; a repeat as a held key's.
inline void push_key(SDL_Scancode code, bool down, Uint8 repeat = 0) {
    push_event(down ? key_down(code, repeat) : key_up(code, repeat));
}

// Pushes a window event (shown, hidden, minimised, restored, focus lost...), as the desktop or the
// browser reports the game's window or page going out of view and back.
inline void push_window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push_event(e);
}

inline void push_quit() { push_event(quit_event()); }

}  // namespace harness
