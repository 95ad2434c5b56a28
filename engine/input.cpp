/*
 * Turns SDL's events into the state of logical buttons: which are held, and which were pressed or
 * released since the edges were last cleared. Each call of process drains the event queue and
 * translates keys, pad buttons and sticks through the binding maps into press and release, which
 * alone add to the button sets. The same pass follows the window going out of view, the text being
 * typed and controllers coming and going. The edges last until the next process, unless edges_kept
 * carries them over or clear_edges drops them sooner.
 */
#include "input.h"

using Button = Input::Button;

// Scancodes stand for a key's place on the keyboard, not its letter, so the W, A, S, D cross keeps
// its shape on other layouts. Several keys may share a button, but each key has one button.
const Input::KeyBinds Input::kDefaultKeyBinds{
    {SDL_SCANCODE_UP, Button::Up},       {SDL_SCANCODE_W, Button::Up},
    {SDL_SCANCODE_A, Button::Left},      {SDL_SCANCODE_LEFT, Button::Left},
    {SDL_SCANCODE_S, Button::Down},      {SDL_SCANCODE_DOWN, Button::Down},
    {SDL_SCANCODE_D, Button::Right},     {SDL_SCANCODE_RIGHT, Button::Right},
    {SDL_SCANCODE_SPACE, Button::A},     {SDL_SCANCODE_J, Button::B},
    {SDL_SCANCODE_K, Button::X},         {SDL_SCANCODE_L, Button::Y},
    {SDL_SCANCODE_Z, Button::A},         {SDL_SCANCODE_X, Button::B},
    {SDL_SCANCODE_C, Button::X},         {SDL_SCANCODE_V, Button::Y},
    {SDL_SCANCODE_KP_2, Button::A},      {SDL_SCANCODE_KP_1, Button::B},
    {SDL_SCANCODE_KP_5, Button::X},      {SDL_SCANCODE_KP_4, Button::Y},
    {SDL_SCANCODE_LSHIFT, Button::L},    {SDL_SCANCODE_RSHIFT, Button::R},
    {SDL_SCANCODE_TAB, Button::Select},  {SDL_SCANCODE_RETURN, Button::Start},
    {SDL_SCANCODE_F, Button::Fullscreen},
};

// The logical A sits where the library's B button is, and the logical X where its Y is.
const Input::PadBinds Input::kDefaultPadBinds{
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Button::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Button::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Button::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Button::Right},
    {SDL_CONTROLLER_BUTTON_A, Button::B},
    {SDL_CONTROLLER_BUTTON_B, Button::A},
    {SDL_CONTROLLER_BUTTON_X, Button::Y},
    {SDL_CONTROLLER_BUTTON_Y, Button::X},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Button::L},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Button::R},
    {SDL_CONTROLLER_BUTTON_BACK, Button::Select},
    {SDL_CONTROLLER_BUTTON_START, Button::Start},
};

// Both sticks steer; the library's Y axes are negative upwards.
const Input::AxisBinds Input::kDefaultAxisBinds{
    {SDL_CONTROLLER_AXIS_LEFTX, {Button::Left, Button::Right}},
    {SDL_CONTROLLER_AXIS_LEFTY, {Button::Up, Button::Down}},
    {SDL_CONTROLLER_AXIS_RIGHTX, {Button::Left, Button::Right}},
    {SDL_CONTROLLER_AXIS_RIGHTY, {Button::Up, Button::Down}},
};

// The defaults are copied, so the bind calls change this Input's own maps.
Input::Input() : key_binds(kDefaultKeyBinds), pad_binds(kDefaultPadBinds), axis_binds(kDefaultAxisBinds) {}

void Input::init() {
    // Only this platform's lines, as SDL's file loader keeps them: SDL_GameControllerAddMapping
    // takes a line of any platform, and a later one for the same controller replaces the earlier.
    for (const std::string& mapping : kGamepadDB) SDL_GameControllerAddMapping(mapping.c_str());
    // The mappings have to be in place first: SDL_IsGameController accepts a joystick only when
    // SDL has a mapping for it.
    process_controllers();
    axis_state.fill(0);
}

// False means a quit request; it returns at once, leaving later events in the queue.
bool Input::process() {
    // With edges_kept set, the earlier presses and releases stay and this call's are added to
    // them. The flag is spent right away, so it covers one call.
    if (!edges_kept) clear_edges();
    edges_kept = false;
    left_view = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                window_event(event);
                break;
            case SDL_KEYDOWN:
                // The keyboard's auto-repeat sends further key-downs while a key stays down; let
                // through, they would report a new press each time.
                if (event.key.repeat == 0) key_down(event);
                break;
            case SDL_KEYUP:
                key_up(event);
                break;
            case SDL_TEXTEDITING:
                // A composition still in progress: each event replaces the text, and the editing
                // goes on.
                text = event.edit.text;
                break;
            case SDL_TEXTINPUT:
                // Committed text replaces whatever the composition showed and closes the entry.
                text = event.text.text;
                text_editing = false;
                SDL_StopTextInput();
                break;
            case SDL_CONTROLLERAXISMOTION:
                pad_axis(event);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                pad_down(event);
                break;
            case SDL_CONTROLLERBUTTONUP:
                pad_up(event);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // This opens every controller again, not just the new one, so those already open
                // gain another reference. That is why the removal below closes in a loop rather
                // than once.
                process_controllers();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // Every reference opened on a controller that is gone is given back; kept until
                // SDL_Quit, each unplugging would hold on to a few kilobytes and slow every later
                // controller event. SDL let go of its buttons and centred its sticks in the events
                // before this one.
                while (SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
                    SDL_GameControllerClose(gone);
                }
                process_controllers();
                break;
            default:
                break;
        }
    }
    return true;
}

// Held buttons are left alone: a button still down goes on being held without counting as pressed
// again.
void Input::clear_edges() {
    pressed_buttons.clear();
    released_buttons.clear();
}

bool Input::held(Button button) const { return held_buttons.contains(button); }
bool Input::pressed(Button button) const { return pressed_buttons.contains(button); }
bool Input::released(Button button) const { return released_buttons.contains(button); }

// A copy, so the caller's list stays as it is when the next process clears the edges.
std::vector<Button> Input::all_pressed() const { return {pressed_buttons.begin(), pressed_buttons.end()}; }

// The bindings answer None for a key or pad button that has no button, and it is dropped here and
// in release. A tap that goes down and up within one process ends up pressed and released but not
// held.
void Input::press(Button button) {
    if (button == Button::None) return;
    pressed_buttons.insert(button);
    held_buttons.insert(button);
}

void Input::release(Button button) {
    if (button == Button::None) return;
    released_buttons.insert(button);
    held_buttons.erase(button);
}

void Input::window_event(const SDL_Event& event) {
    const bool was_away = away();
    switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
            hidden = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back directly as maximised, so this ends the minimised state
        // as well.
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised = false;
            break;
        default:
            break;
    }
    // Only the step from in view to away is marked. The mark stays until the next process, so an
    // absence that began and ended within one batch of events can still be noticed.
    if (!was_away && away()) left_view = true;
}

void Input::set_aside(bool page_aside) {
    // Tested before aside is written, so away() still answers for the moment before. The next
    // process clears the mark.
    if (!away() && page_aside) left_view = true;
    aside = page_aside;
}

void Input::key_down(const SDL_Event& event) { press(keybind(event.key.keysym.scancode)); }
void Input::key_up(const SDL_Event& event) { release(keybind(event.key.keysym.scancode)); }

void Input::pad_down(const SDL_Event& event) {
    press(padbind(static_cast<SDL_GameControllerButton>(event.cbutton.button)));
}

void Input::pad_up(const SDL_Event& event) {
    release(padbind(static_cast<SDL_GameControllerButton>(event.cbutton.button)));
}

// Reduces a stick's axis to -1, 0 or 1 and acts only when that changes, so the stream of motion
// events from a stick held over gives one press. A jump from one side straight to the other, -1 to
// 1, releases the negative button and presses the positive one in the same event.
void Input::pad_axis(const SDL_Event& event) {
    const uint8_t axis = event.caxis.axis;
    // The axis number comes from the event and is used as an index into axis_state, so it is
    // checked first.
    if (axis >= kAxisCount) return;
    const int32_t value = event.caxis.value;
    // A value exactly at the dead zone's edge still counts as centred.
    const int32_t direction = value < -kAxisDeadZone ? -1 : value > kAxisDeadZone ? 1 : 0;
    const auto bound = axis_binds.find(axis);
    if (bound == axis_binds.end()) return;
    const int32_t previous = axis_state[axis];
    if (direction == previous) return;
    const auto [negative, positive] = bound->second;
    if (direction == 1) {
        if (previous == -1) release(negative);
        press(positive);
    } else if (direction == -1) {
        press(negative);
        if (previous == 1) release(positive);
    } else {
        if (previous == -1) release(negative);
        if (previous == 1) release(positive);
    }
    axis_state[axis] = direction;
}

void Input::process_controllers() {
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        // Opening an open controller again only adds a reference, given back when it is unplugged
        // or at SDL_Quit.
        if (SDL_IsGameController(index)) SDL_GameControllerOpen(index);
    }
}

// Replaces what this key did and leaves other keys of the same button as they are. Binding a key
// to None switches it off. The pad and axis calls replace their entries likewise.
void Input::bind_key(SDL_Scancode scancode, Button button) { key_binds[scancode] = button; }
void Input::bind_pad(SDL_GameControllerButton pad_button, Button button) { pad_binds[pad_button] = button; }
void Input::bind_axis(int axis, Button negative, Button positive) { axis_binds[axis] = {negative, positive}; }

Button Input::keybind(SDL_Scancode scancode) const {
    // A lookup with find adds nothing to the map, where the [] of the bind calls would create an
    // entry.
    const auto found = key_binds.find(scancode);
    return found == key_binds.end() ? Button::None : found->second;
}

Button Input::padbind(SDL_GameControllerButton pad_button) const {
    const auto found = pad_binds.find(pad_button);
    return found == pad_binds.end() ? Button::None : found->second;
}

// An entry starts with empty text. Key events go on being turned into buttons while it is open, so
// a letter with a binding also presses its button.
void Input::begin_editing() {
    text_editing = true;
    text.clear();
    SDL_StartTextInput();
}

// The text is kept, so get_string still returns what was entered.
void Input::end_editing() {
    text_editing = false;
    SDL_StopTextInput();
}

// Sets the text directly and leaves the editing state as it is.
void Input::text_input(const std::string& value) { text = value; }
std::string Input::get_string() const { return text; }
bool Input::editing() const { return text_editing; }
