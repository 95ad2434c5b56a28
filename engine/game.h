#pragma once
// Owns everything that lives for the whole run: the configuration, the input, the window
// (Graphics), the mixer (Audio) and the current Screen. Runs the frame loop, paced by the
// display's refresh, and hands over from one screen to the next with the matching music. The
// time between frames comes from a clock, SDL's millisecond tick counter unless the Game is
// handed another (a test's, whose frames last what it says); the Pacer turns each frame's time
// into the screen's updates, so every display plays the 60 Hz game, and every frame is drawn.
// While the window is out of view, or a page around the game has set it aside, the game stands
// still: no update, no drawing, no sound, and the return counts as 0 ms. A frame that took longer
// than a second is the player away too. The platform hears the player's activity when it changes
// and tells how large the picture is shown. A start-up that cannot show the game is not run: it
// leaves one line saying what failed. The controllers start in the first update after the first
// picture is shown, so looking for them never keeps the window empty.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio.h"
#include "graphics.h"
#include "input.h"
#include "pacer.h"
#include "screen.h"

class Game {
public:
    // A frame longer than this was a stall (a machine that stopped, a debugger, a drag of the
    // window): the player was not there to play it.
    static constexpr uint32_t kStallMs = 1000;

    struct Config {
        Graphics::Config graphics;
        Audio::Config audio;
        // The desktop's name for the window (its X11 class, its Wayland app id); the desktop entry's
        // StartupWMClass names the same, so the window is grouped with its launcher.
        std::string app_id;
        // Every file a content folder must hold, and the installed content folder relative to the
        // executable's folder: where the content is looked for when content/ is not in the
        // working directory. A game that names files cannot start where no content folder is.
        std::vector<std::string> content_files;
        std::string installed_content;
    };

    // Milliseconds since some fixed moment; only differences are used, so it may wrap.
    using Clock = std::function<uint32_t()>;

    explicit Game(const Config& config, Clock clock = SDL_GetTicks);
    Game(std::string title, int width, int height);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Starts SDL under the game's app id and finds the content folder. No content folder anywhere,
    // a video system that failed, or one that shows nothing and was not asked for by name, is the
    // failure that start reports.
    void init();

    void bind_key(SDL_Scancode scancode, Input::Button button);
    void bind_pad(SDL_GameControllerButton pad_button, Input::Button button);
    void bind_axis(int axis, Input::Button negative, Input::Button positive);

    // Runs until a quit request or the end of the screen chain; owns first from here on. False,
    // with failure() saying why, when the game could not start.
    bool loop(Screen* first);
    // Opens the window and the mixer and makes first current; false, with failure() saying why,
    // when there is no display, window or renderer (first is then deleted).
    bool start(Screen* first);
    // One frame: its updates, then the picture unless the screen was handed over; false when the
    // loop is over. Called once per display refresh, by loop or by a platform's own frame callback.
    bool step();

    // What update did with the frame.
    enum class Frame {
        Over,        // a quit request, or no screen follows: the loop ends
        Kept,        // the screen stays, updated none, one or several times: its picture is due
        HandedOver,  // the screen finished and its successor is current, to be drawn from the next frame
        Away,        // the window is out of view: nothing was updated and nothing is to be drawn
    };
    // The first half of step: the input, the clock, the fullscreen key, the screen's updates and,
    // when it finished, the handover. While the player is away it first waits for an event. Once a
    // picture has been shown it starts the controllers, if not yet done.
    Frame update();
    // The milliseconds of each update the last frame ran, in order.
    const std::vector<uint32_t>& frame_updates() const { return updates; }
    // How far into its next update the last frame left the screen, which its picture shows: 1 on a
    // 60 Hz display and for a new screen's first picture, else in [0, 1); held while the screen
    // is paused, whose picture stands still.
    float picture_alpha() const { return alpha; }
    // The second half: the current screen's picture at picture_alpha, presented.
    void draw() const;
    // Makes next current (destroying the previous screen) and settles its music.
    void set_screen(Screen* next);

    const Input& get_input() const { return input; }
    const Screen* get_screen() const { return screen.get(); }
    Graphics* get_graphics() const { return graphics.get(); }
    Audio* get_audio() const { return audio.get(); }
    const std::string& get_music_track() const { return music_track; }
    // The one line on why the game cannot start; empty while it can.
    const std::string& failure() const { return failure_line; }

private:
    Config config;
    Clock clock;
    Input input;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<Audio> audio;
    uint32_t last_ticks = 0;
    Pacer pacer;
    std::vector<uint32_t> updates;
    float alpha = 1.0f;
    // Steps of the current screen still holding its start: the first its making and loading, the
    // second its first drawing, when its pictures first reach the graphics card.
    int starting_steps = 0;
    bool controllers_started = false;
    // The activity last told to the platform; none yet.
    std::optional<Screen::Activity> told_activity;
    std::string music_track;
    std::string failure_line;

    void fail(const std::string& what);
    // Starts SDL's controller subsystems, with controller events let through while unfocused, and
    // opens the controllers. update does it once, after the first picture is shown.
    void start_controllers();
};
