#pragma once
// The logical buttons of a console pad, driven by keys, controller buttons and both sticks
// through three binding maps. Input drains SDL's event queue once per frame into the buttons
// held now and those pressed and released during that frame, follows controllers being plugged
// in and out, follows whether the game's window can be seen, and carries a small text-entry
// facility.

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "util.h"

class Input {
public:
    enum class Button : int32_t {
        None = 0,
        Up = 1,
        Down = 2,
        Left = 3,
        Right = 4,
        Start = 5,
        Select = 6,
        A = 7,
        B = 8,
        X = 9,
        Y = 10,
        L = 11,
        R = 12,
        Fullscreen = 17,
    };

    using ButtonSet = std::unordered_set<Button, Util::CastHash<Button>>;
    using KeyBinds = std::unordered_map<int32_t, Button>;
    using PadBinds = std::unordered_map<int32_t, Button>;
    // Negative side (left or up) first, positive side second.
    using AxisBinds = std::unordered_map<int32_t, std::pair<Button, Button>>;

    static const KeyBinds kDefaultKeyBinds;
    static const PadBinds kDefaultPadBinds;
    static const AxisBinds kDefaultAxisBinds;
    // The controller database's mappings for the platform this build is for, named as
    // SDL_GetPlatform() names it, in the database's order; cut at build time from the one file.
    static const char* const kGamepadPlatform;
    static const std::vector<std::string> kGamepadDB;

    // A stick counts as pushed only strictly beyond this distance from the centre: +-16000 is centred.
    static constexpr int32_t kAxisDeadZone = 16000;
    static constexpr std::size_t kAxisCount = 64;

    Input();

    // Once, after SDL's game-controller subsystem is up: hands SDL the mappings, opens controllers.
    void init();
    // Drains the event queue; false when a quit request was read (later events stay queued).
    // The presses and releases of the previous call are forgotten first, unless kept.
    bool process();
    // A step that ran no update: its presses and releases wait for the next one, to which the
    // next process adds its own. A press is seen once, by the first update after it.
    void keep_edges() { edges_kept = true; }
    // After the first of several updates in one step: the rest see no press and no release.
    void clear_edges();

    // The player is away while the window is hidden or minimised (in a browser: the page is hidden),
    // or while what surrounds the game has set it aside. A window that only lost the keyboard's
    // focus is still in view.
    bool away() const { return hidden || minimised || aside; }
    // This frame's events took the window out of view, even if later ones brought it back: a
    // browser runs no frame while its page is hidden, so both arrive in the frame after the return.
    bool went_away() const { return left_view; }
    void window_event(const SDL_Event& event);
    // Read after process, once per frame: a page's own reasons for the player to be away.
    void set_aside(bool page_aside);

    bool held(Button button) const;
    bool pressed(Button button) const;
    bool released(Button button) const;
    std::vector<Button> all_pressed() const;

    void press(Button button);
    void release(Button button);
    void key_down(const SDL_Event& event);
    void key_up(const SDL_Event& event);
    void pad_down(const SDL_Event& event);
    void pad_up(const SDL_Event& event);
    void pad_axis(const SDL_Event& event);
    void process_controllers();

    void bind_key(SDL_Scancode scancode, Button button);
    void bind_pad(SDL_GameControllerButton pad_button, Button button);
    void bind_axis(int axis, Button negative, Button positive);
    Button keybind(SDL_Scancode scancode) const;
    Button padbind(SDL_GameControllerButton pad_button) const;

    void begin_editing();
    void end_editing();
    void text_input(const std::string& value);
    std::string get_string() const;
    bool editing() const;

private:
    ButtonSet held_buttons;
    ButtonSet pressed_buttons;
    ButtonSet released_buttons;
    bool hidden = false;
    bool minimised = false;
    bool aside = false;
    bool left_view = false;
    bool edges_kept = false;
    bool text_editing = false;
    std::string text;
    std::array<int32_t, kAxisCount> axis_state{};
    KeyBinds key_binds;
    PadBinds pad_binds;
    AxisBinds axis_binds;
};
