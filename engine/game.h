#pragma once
// Owns everything that lives for the whole run: the configuration, the input, the window
// (Graphics), the mixer (Audio) and the current Screen. Runs the frame loop, paced only by the
// display's refresh, and hands over from one screen to the next with the matching music.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio.h"
#include "graphics.h"
#include "input.h"
#include "screen.h"

class Game {
public:
    struct Config {
        Graphics::Config graphics;
        Audio::Config audio;
        // The desktop's name for the window (its X11 class, its Wayland app id); the desktop entry's
        // StartupWMClass names the same, so the window is grouped with its launcher.
        std::string app_id;
        // Every file a content folder must hold, and the installed content folder relative to the
        // executable's folder: where the content is looked for when content/ is not in the
        // working directory.
        std::vector<std::string> content_files;
        std::string installed_content;
    };

    explicit Game(const Config& config);
    Game(std::string title, int width, int height);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Starts SDL under the game's app id, finds the content folder, lets controller events through
    // while unfocused, and opens the controllers.
    void init();

    void bind_key(SDL_Scancode scancode, Input::Button button);
    void bind_pad(SDL_GameControllerButton pad_button, Input::Button button);
    void bind_axis(int axis, Input::Button negative, Input::Button positive);

    // Runs until a quit request or the end of the screen chain; owns first from here on.
    void loop(Screen* first);
    // Opens the window and the mixer and makes first current.
    void start(Screen* first);
    // One frame; false when the loop is over.
    bool step();
    // Makes next current (destroying the previous screen) and settles its music.
    void set_screen(Screen* next);

    const Input& get_input() const { return input; }
    const Screen* get_screen() const { return screen.get(); }
    Graphics* get_graphics() const { return graphics.get(); }
    Audio* get_audio() const { return audio.get(); }
    const std::string& get_music_track() const { return music_track; }

private:
    Config config;
    Input input;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<Audio> audio;
    uint32_t last_ticks = 0;
    std::string music_track;
};
