#pragma once
// A controller a test plugs in without hardware, for tests that drive the game or its input
// through SDL's own controller path.

#include <SDL2/SDL.h>

namespace harness {

// A virtual joystick of game-controller type, to which SDL gives its built-in mapping
// (a:b0, b:b1, ..., leftx:a0, lefty:a1, ...), so its buttons and axes use SDL's controller numbering.
class VirtualPad {
public:
    bool attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 6;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return false;
        id = SDL_JoystickGetDeviceInstanceID(index);
        return true;
    }
    // The handle the test steers the device through; Input opens its own controller on it.
    bool open() {
        joystick = SDL_JoystickOpen(index);
        return joystick != nullptr;
    }
    void detach() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        SDL_JoystickDetachVirtual(index);
    }
    bool opened_as_controller() const { return SDL_GameControllerFromInstanceID(id) != nullptr; }
    void button(int number, bool down) { SDL_JoystickSetVirtualButton(joystick, number, down ? 1 : 0); }
    void stick(int number, int value) { SDL_JoystickSetVirtualAxis(joystick, number, static_cast<Sint16>(value)); }

    int index = -1;
    SDL_JoystickID id = -1;
    SDL_Joystick* joystick = nullptr;
};

}  // namespace harness
