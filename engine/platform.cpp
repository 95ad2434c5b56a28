#include "platform.h"

#include <SDL2/SDL.h>

#include <cstdio>

void Platform::report_failure(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

void run_frame(void* frame) {
    if (!(*static_cast<std::function<bool()>*>(frame))()) emscripten_cancel_main_loop();
}

}  // namespace

void Platform::run(std::function<bool()> frame) {
    // 0 frames per second: paced by the browser's animation frame, that is the display. The last
    // argument leaves this call by an exception that skips the caller's remaining code but not
    // its stack, so frame and everything it refers to stay alive while the browser calls back.
    emscripten_set_main_loop_arg(run_frame, &frame, 0, true);
}

void Platform::wait_for_event() {}

void Platform::toggle_page_fullscreen() {
    // The whole page goes fullscreen, so its layout keeps the picture at 16:9 with black bars. The
    // browser allows it for a moment after a key press, which is when the game asks.
    EM_ASM({
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else if (document.documentElement.requestFullscreen) {
            document.documentElement.requestFullscreen().catch(function() {});
        }
    });
}

#else

void Platform::run(std::function<bool()> frame) {
    while (frame()) {
    }
}

void Platform::wait_for_event() { SDL_WaitEvent(nullptr); }

void Platform::toggle_page_fullscreen() {}

#endif
