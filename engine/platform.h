#pragma once
// What differs between the desktop, the browser and Windows, kept in one place so the game never
// asks where it runs. On the desktop the program owns its window and its loop; in a browser the
// page owns the canvas (its size on the page and fullscreen) and the loop runs on the browser's
// animation frame, since a page has to hand control back to the browser after every frame. On
// Windows the game is a program without a console of its own, loads libraries only from the
// system folder, and the random source is the system's crypto provider.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class Platform {
public:
#ifdef __EMSCRIPTEN__
    static constexpr bool kOwnsWindow = false;
#else
    static constexpr bool kOwnsWindow = true;
#endif

    // Run first, before anything loads a library. On Windows a DLL is looked for beside the exe and
    // in the working directory before the system folder, so a file of a name SDL asks for on demand
    // (hid.dll, XInput1_4.dll, ...) lying in a Downloads folder would be loaded into the game: the
    // search is limited to the system folder, or where Windows 7 lacks that call, the working
    // directory is at least taken out of it. Elsewhere nothing changes.
    static void restrict_library_search();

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

    // The channel between the game and a page around it; elsewhere nothing is there to listen or
    // to speak. The page hears the player's activity word whenever it changes, and labels its
    // controls and times its notices by it.
    static void tell_activity(const char* word);
    // The page has set the game aside, as a hidden page is: a phone held upright behind the page's
    // request to turn it.
    static bool page_sets_aside();
    // How many of the page's pixels (CSS pixels) one of the picture's pixels covers; the picture
    // is picture_width wide. 1 where the game owns its window.
    static float shown_scale(int picture_width);

    // The operating system's cryptographic random source in three steps: the crypto provider on
    // Windows, the kernel's random device elsewhere. context holds the provider or descriptor.
    static bool open_random_source(uint64_t* context);
    static bool read_random_source(uint64_t context, void* buffer, std::size_t length);
    static bool close_random_source(uint64_t context);

    // Where the standard error stream leads, and how to give it a place when it leads nowhere (a
    // Windows program without a console of its own, started from a console or from the desktop).
    struct ErrorOutlet {
        bool (*handle_valid)();          // a console, a file or a pipe is there already
        bool (*attach_parent_console)();  // the console of the program that started this one
    };
    // On Windows: whether the process's standard error handle is a console, a file or a pipe.
    // Elsewhere: whether descriptor 2 is open.
    static bool error_handle_valid();
    static const ErrorOutlet& system_error_outlet();
    // Run once at start-up. A redirected standard error (vostrik.exe 2> log.txt) is kept as it is;
    // only without one is the parent's console attached, so a player who started the game from a
    // console reads its lines there. Remembers and returns whether a line now reaches anything.
    static bool connect_standard_error(const ErrorOutlet& outlet = system_error_outlet());
    // Whether the last connect_standard_error found no place for a line: a fatal start-up line
    // then also needs a message box, and never otherwise, so no test waits on one.
    static bool line_has_nowhere_to_go();
    // A modal box with the line, for a start-up failure nobody would read otherwise. Only
    // Windows shows one; elsewhere the line on the standard error stream is the whole report.
    static void show_message_box(const std::string& title, const std::string& line);
};
