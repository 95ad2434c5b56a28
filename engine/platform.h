#pragma once
// What differs between the desktop and the browser, kept in one place so the game never asks
// where it runs. On the desktop the program owns its window and its loop; in a browser the page
// owns the canvas (its size on the page and fullscreen) and the loop runs on the browser's
// animation frame, since a page has to hand control back to the browser after every frame.

#include <functional>
#include <string>

class Platform {
public:
#ifdef __EMSCRIPTEN__
    static constexpr bool kOwnsWindow = false;
#else
    static constexpr bool kOwnsWindow = true;
#endif

    // Calls frame once per displayed frame until it returns false. In a browser the call never
    // returns: the frames run from the page's animation frame, and stop when frame says so.
    static void run(std::function<bool()> frame);
    // Waits for the next event while the player is away. On the desktop it blocks until one is
    // queued (the window's return, a quit request); a browser runs no frame while its page is
    // hidden, so there it returns at once.
    static void wait_for_event();
    // Says, where the player will see it, the one line on why the game cannot run.
    static void report_failure(const std::string& line);
    // Puts the page in fullscreen or takes it out; used where the page owns the window.
    static void toggle_page_fullscreen();
};
