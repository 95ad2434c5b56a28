#pragma once
// The main loop's step with the clock taken out: the test says how many milliseconds each step
// lasted, so an hour of play, a frame of 0 ms or one of several seconds run in moments and the
// same way every time. Otherwise the step is Game::step's: the input, the fullscreen key, the
// frame count, the update, then the drawing or the handover with its music, and the same
// start-up and tear-down order as Game's.

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "audio.h"
#include "graphics.h"
#include "harness.h"
#include "input.h"
#include "screen.h"

namespace harness {

class HeadlessLoop {
public:
    explicit HeadlessLoop(Screen* first) {
        if (SDL_Init(SDL_INIT_EVERYTHING) != 0) {
            for (Uint32 s : {SDL_INIT_TIMER, SDL_INIT_AUDIO, SDL_INIT_VIDEO, SDL_INIT_JOYSTICK, SDL_INIT_HAPTIC,
                             SDL_INIT_GAMECONTROLLER, SDL_INIT_EVENTS, SDL_INIT_SENSOR})
                SDL_InitSubSystem(s);
        }
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        input.init();
        graphics = std::make_unique<Graphics>(window_config());
        audio = std::make_unique<Audio>(Audio::Config{});
        set_screen(first);
    }

    ~HeadlessLoop() {
        audio.reset();
        graphics.reset();
        screen.reset();
        SDL_Quit();
    }

    HeadlessLoop(const HeadlessLoop&) = delete;
    HeadlessLoop& operator=(const HeadlessLoop&) = delete;

    // One step lasting elapsed milliseconds; a kept screen is drawn only when draw is set. False
    // on a quit request or when no screen follows.
    bool step(unsigned int elapsed, bool draw = true) {
        if (!screen) return false;
        if (!input.process()) return false;
        if (input.pressed(Input::Button::Fullscreen)) graphics->toggle_fullscreen();
        screen->count_frame(elapsed);
        if (screen->update(input, *audio, elapsed)) {
            if (draw) {
                graphics->clear();
                screen->draw(*graphics);
                graphics->flip();
            }
        } else {
            set_screen(successor ? successor(*screen) : screen->next_screen());
        }
        return screen != nullptr;
    }

    // As Game::set_screen: the old screen goes, the new one's track starts unless it plays already.
    void set_screen(Screen* next) {
        screen.reset(next);
        if (!next) return;
        const std::string track = next->get_music_track();
        if (track.empty()) {
            audio->stop_music();
        } else if (track != music_track) {
            music_track = track;
            audio->play_music(track, true);
        }
        next->loader(*graphics);
    }

    // Stands in for the finished screen's next_screen when set, e.g. to seed the next arena.
    std::function<Screen*(const Screen&)> successor;

    Input input;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Screen> screen;
    std::string music_track;
};

inline void push_event(SDL_Event event) { SDL_PushEvent(&event); }

inline void push_key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    push_event(e);
}

inline void push_quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push_event(e);
}

}  // namespace harness
