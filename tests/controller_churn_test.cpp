// Controllers plugged in and pulled out over and over while their buttons and sticks move, read
// through SDL's real event queue as the main loop reads it. Nothing may crash, and once every
// controller is let go or gone, no button may stay held.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "heap_usage.h"
#include "input.h"

namespace {

using Button = Input::Button;

constexpr std::array<Button, 13> kButtons{Button::Up, Button::Down, Button::Left, Button::Right, Button::Start,
                                          Button::Select, Button::A, Button::B, Button::X, Button::Y,
                                          Button::L, Button::R, Button::Fullscreen};

std::string held_list(const Input& input) {
    std::string out;
    for (Button b : kButtons) {
        if (input.held(b)) out += std::to_string(static_cast<int>(b)) + " ";
    }
    return out.empty() ? "none" : out;
}

// A virtual joystick of game-controller type: SDL gives it its built-in mapping, so its buttons
// and axes use SDL's controller numbering.
class Pad {
public:
    static std::unique_ptr<Pad> attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return nullptr;
        auto pad = std::unique_ptr<Pad>(new Pad);
        pad->id = SDL_JoystickGetDeviceInstanceID(index);
        pad->joystick = SDL_JoystickOpen(index);
        if (!pad->joystick) return nullptr;
        return pad;
    }

    ~Pad() { detach(); }

    void detach() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }

    bool opened_as_controller() const { return SDL_GameControllerFromInstanceID(id) != nullptr; }
    void button(int number, bool down) { SDL_JoystickSetVirtualButton(joystick, number, down ? 1 : 0); }
    void stick(int axis, int value) { SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value)); }
    void let_go() {
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) button(b, false);
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) stick(a, 0);
    }

    SDL_JoystickID id = -1;

private:
    Pad() = default;
    SDL_Joystick* joystick = nullptr;
};

class ControllerChurn : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        input.init();
        ASSERT_TRUE(input.process());
    }
    void TearDown() override {
        pads.clear();
        SDL_Quit();
    }

    Pad& plug() {
        auto pad = Pad::attach();
        EXPECT_NE(pad, nullptr) << SDL_GetError();
        pads.push_back(std::move(pad));
        return *pads.back();
    }

    std::vector<std::unique_ptr<Pad>> pads;
    Input input;
};

TEST_F(ControllerChurn, PadsComingAndGoingUnderRandomHandsNeverLeaveAButtonHeld) {
    std::mt19937 rng(8);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int plugged = 0, pulled = 0, rests = 0;
    std::vector<SDL_JoystickID> gone;
    for (int frame = 0; frame < 6000; ++frame) {
        const int roll = pick(0, 99);
        if (roll < 4 && pads.size() < 4) {
            plug();
            ++plugged;
        } else if (roll < 8 && !pads.empty()) {
            const auto victim = pads.begin() + pick(0, static_cast<int>(pads.size()) - 1);
            gone.push_back((*victim)->id);
            pads.erase(victim);
            ++pulled;
        }
        for (auto& pad : pads) {
            for (int moves = pick(0, 3); moves > 0; --moves) {
                if (pick(0, 1) == 0) {
                    pad->button(pick(0, SDL_CONTROLLER_BUTTON_MAX - 1), pick(0, 1) == 1);
                } else {
                    const int value = std::array{-32768, -20000, -16001, -16000, 0, 16000, 16001, 20000, 32767}[pick(0, 8)];
                    pad->stick(pick(0, SDL_CONTROLLER_AXIS_MAX - 1), value);
                }
            }
        }
        ASSERT_TRUE(input.process()) << "frame " << frame;
        for (const auto& pad : pads) ASSERT_TRUE(pad->opened_as_controller()) << "frame " << frame;
        for (SDL_JoystickID id : gone) ASSERT_EQ(SDL_GameControllerFromInstanceID(id), nullptr) << "frame " << frame;
        gone.clear();

        // Every so often the hands come off every pad still plugged in.
        if (frame % 97 == 96) {
            for (auto& pad : pads) pad->let_go();
            ASSERT_TRUE(input.process());
            ++rests;
            ASSERT_EQ(held_list(input), "none") << "frame " << frame << " with " << pads.size() << " pads plugged in";
        }
    }
    for (const auto& pad : pads) gone.push_back(pad->id);
    pads.clear();
    ASSERT_TRUE(input.process());
    EXPECT_EQ(held_list(input), "none");
    for (SDL_JoystickID id : gone) EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);
    EXPECT_GT(plugged, 100);
    EXPECT_GT(pulled, 100);
    EXPECT_GT(rests, 50);
}

struct Control {
    const char* name;
    bool stick;
    int number;  // SDL's controller button or axis
    int value;   // for a stick
    Button button;
};

const Control kControls[] = {
    {"d-pad up", false, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, Button::Up},
    {"d-pad down", false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, Button::Down},
    {"d-pad left", false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, Button::Left},
    {"d-pad right", false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, Button::Right},
    {"B", false, SDL_CONTROLLER_BUTTON_B, 0, Button::A},
    {"A", false, SDL_CONTROLLER_BUTTON_A, 0, Button::B},
    {"start", false, SDL_CONTROLLER_BUTTON_START, 0, Button::Start},
    {"back", false, SDL_CONTROLLER_BUTTON_BACK, 0, Button::Select},
    {"left shoulder", false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, Button::L},
    {"left stick left", true, SDL_CONTROLLER_AXIS_LEFTX, -32768, Button::Left},
    {"left stick down", true, SDL_CONTROLLER_AXIS_LEFTY, 32767, Button::Down},
    {"right stick right", true, SDL_CONTROLLER_AXIS_RIGHTX, 20000, Button::Right},
    {"right stick up", true, SDL_CONTROLLER_AXIS_RIGHTY, -16001, Button::Up},
};

// Unplugging a pad lets go of what it held (SDL centres it on the way out), a second pad plugged
// in afterwards drives the same control afresh, and the pad that went leaves nothing open.
TEST_F(ControllerChurn, WhatAPadHoldsWhenUnpluggedIsLetGoAndWorksOnTheNextPad) {
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.name);
        const auto push = [&](Pad& pad, bool on) {
            if (c.stick) {
                pad.stick(c.number, on ? c.value : 0);
            } else {
                pad.button(c.number, on);
            }
        };
        for (int cycle = 0; cycle < 3; ++cycle) {
            Pad& pad = plug();
            ASSERT_TRUE(input.process());
            push(pad, true);
            ASSERT_TRUE(input.process());
            ASSERT_TRUE(input.pressed(c.button));
            ASSERT_TRUE(input.held(c.button));

            const SDL_JoystickID id = pad.id;
            pads.clear();
            ASSERT_TRUE(input.process());
            EXPECT_TRUE(input.released(c.button));
            EXPECT_EQ(held_list(input), "none") << "cycle " << cycle;
            EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr) << "cycle " << cycle;
        }
    }
}

// A held stick on one pad and the same stick on another share one direction, as the design
// has it; pulling either pad out still leaves nothing held once the other lets go.
TEST_F(ControllerChurn, TwoPadsOnOneAxisNeverLeaveADirectionBehind) {
    Pad& first = plug();
    Pad& second = plug();
    ASSERT_TRUE(input.process());
    first.stick(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    ASSERT_TRUE(input.process());
    second.stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    ASSERT_TRUE(input.process());
    EXPECT_TRUE(input.held(Button::Right));
    EXPECT_FALSE(input.held(Button::Left)) << "the swing released the other side";

    pads.erase(pads.begin() + 1);  // the second pad, still pushed right
    ASSERT_TRUE(input.process());
    EXPECT_EQ(held_list(input), "none");
    first.stick(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    ASSERT_TRUE(input.process());
    EXPECT_TRUE(input.pressed(Button::Left)) << "the pad left behind steers again";
    pads.clear();
    ASSERT_TRUE(input.process());
    EXPECT_EQ(held_list(input), "none");
}

// Every plug and unplug must give back what it took. SDL itself keeps a little for every device
// it has seen and for every SDL_IsGameController asked about one, until it shuts down; the same
// calls made by hand (ask, open, close once gone) measure that, and the Input may add nothing.
TEST_F(ControllerChurn, PluggingAndUnpluggingCostsNoMoreThanSdlItself) {
    const auto cycle = [&](bool by_hand) {
        Pad& pad = plug();
        const int index = SDL_NumJoysticks() - 1;
        SDL_GameController* own = by_hand && SDL_IsGameController(index) ? SDL_GameControllerOpen(index) : nullptr;
        SDL_Event e;
        if (by_hand) {
            while (SDL_PollEvent(&e)) {}
        } else {
            ASSERT_TRUE(input.process());
        }
        pad.button(SDL_CONTROLLER_BUTTON_B, true);
        pad.stick(SDL_CONTROLLER_AXIS_LEFTY, 32767);
        if (by_hand) {
            while (SDL_PollEvent(&e)) {}
        } else {
            ASSERT_TRUE(input.process());
        }
        pads.clear();
        if (by_hand) {
            while (SDL_PollEvent(&e)) {}
            SDL_GameControllerClose(own);
        } else {
            ASSERT_TRUE(input.process());
        }
    };
    constexpr int kCycles = 300;
    const auto bytes_per_cycle = [&](bool by_hand) {
        for (int i = 0; i < 20; ++i) cycle(by_hand);
        const auto before = static_cast<long long>(harness::heap_in_use());
        for (int i = 0; i < kCycles; ++i) cycle(by_hand);
        return (static_cast<long long>(harness::heap_in_use()) - before) / kCycles;
    };
    const long long sdl = bytes_per_cycle(true);
    const long long input_cycle = bytes_per_cycle(false);
    std::printf("plugging a pad in and out: %lld bytes a cycle kept by SDL, %lld with the Input\n", sdl, input_cycle);
    EXPECT_LE(input_cycle, sdl + 64) << "the Input keeps something of every pad that has gone";
}

}  // namespace
