// Input driven through SDL's real event queue: events are pushed with SDL_PushEvent (or produced
// by a virtual controller) and drained by Input::process exactly as the main loop does.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game.h"
#include "harness.h"
#include "input.h"
#include "key_event.h"
#include "virtual_pad.h"

namespace {

using Button = Input::Button;

using harness::key_down;
using harness::key_up;
using harness::VirtualPad;

SDL_Event pad(Uint32 type, int button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}
SDL_Event pad_down(int button) { return pad(SDL_CONTROLLERBUTTONDOWN, button); }
SDL_Event pad_up(int button) { return pad(SDL_CONTROLLERBUTTONUP, button); }

SDL_Event axis(int number, int value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(number);
    event.caxis.value = static_cast<Sint16>(value);
    return event;
}

SDL_Event text_event(Uint32 type, const char* value) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_TEXTEDITING) {
        std::strncpy(event.edit.text, value, sizeof event.edit.text - 1);
    } else {
        std::strncpy(event.text.text, value, sizeof event.text.text - 1);
    }
    return event;
}

void push(std::initializer_list<SDL_Event> events) {
    for (SDL_Event event : events) ASSERT_TRUE(harness::push_event(event)) << SDL_GetError();
}

int queued_events() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT); }

std::set<Button> as_set(const std::vector<Button>& buttons) { return {buttons.begin(), buttons.end()}; }

// SDL started as the game starts it for input, with controller events let through while no window
// has focus (the offscreen driver never gives one focus).
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }

    Input input;
};

// An Input past init, with whatever SDL queued at start-up already drained.
class InputTest : public SdlInputTest {
protected:
    void SetUp() override {
        SdlInputTest::SetUp();
        if (HasFatalFailure()) return;
        input.init();
        ASSERT_TRUE(input.process());
    }

    // Queues the events and runs one frame of the main loop over them.
    bool frame(std::initializer_list<SDL_Event> events = {}) {
        push(events);
        return input.process();
    }
};

struct KeyRow {
    SDL_Scancode scancode;
    Button button;
};

const KeyRow kKeyRows[] = {
    {SDL_SCANCODE_UP, Button::Up},       {SDL_SCANCODE_W, Button::Up},         {SDL_SCANCODE_A, Button::Left},
    {SDL_SCANCODE_LEFT, Button::Left},   {SDL_SCANCODE_S, Button::Down},       {SDL_SCANCODE_DOWN, Button::Down},
    {SDL_SCANCODE_D, Button::Right},     {SDL_SCANCODE_RIGHT, Button::Right},  {SDL_SCANCODE_SPACE, Button::A},
    {SDL_SCANCODE_J, Button::B},         {SDL_SCANCODE_K, Button::X},          {SDL_SCANCODE_L, Button::Y},
    {SDL_SCANCODE_Z, Button::A},         {SDL_SCANCODE_X, Button::B},          {SDL_SCANCODE_C, Button::X},
    {SDL_SCANCODE_V, Button::Y},         {SDL_SCANCODE_KP_2, Button::A},       {SDL_SCANCODE_KP_1, Button::B},
    {SDL_SCANCODE_KP_5, Button::X},      {SDL_SCANCODE_KP_4, Button::Y},       {SDL_SCANCODE_LSHIFT, Button::L},
    {SDL_SCANCODE_RSHIFT, Button::R},    {SDL_SCANCODE_TAB, Button::Select},   {SDL_SCANCODE_RETURN, Button::Start},
    {SDL_SCANCODE_F, Button::Fullscreen},
};

struct PadRow {
    SDL_GameControllerButton pad_button;
    Button button;
};

// The library's A is the logical B and its B the logical A; X and Y swap the same way.
const PadRow kPadRows[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Button::Up},          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Button::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Button::Down},      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Button::Right},
    {SDL_CONTROLLER_BUTTON_A, Button::B},                 {SDL_CONTROLLER_BUTTON_B, Button::A},
    {SDL_CONTROLLER_BUTTON_X, Button::Y},                 {SDL_CONTROLLER_BUTTON_Y, Button::X},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Button::L},      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Button::R},
    {SDL_CONTROLLER_BUTTON_BACK, Button::Select},         {SDL_CONTROLLER_BUTTON_START, Button::Start},
};

struct AxisRow {
    SDL_GameControllerAxis axis;
    Button negative;
    Button positive;
};

// Both sticks steer; the library's Y axes are negative upwards.
const AxisRow kAxisRows[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, Button::Left, Button::Right},
    {SDL_CONTROLLER_AXIS_LEFTY, Button::Up, Button::Down},
    {SDL_CONTROLLER_AXIS_RIGHTX, Button::Left, Button::Right},
    {SDL_CONTROLLER_AXIS_RIGHTY, Button::Up, Button::Down},
};

TEST_F(InputTest, DefaultKeysDriveTheirButtonsAndNoOthers) {
    for (const KeyRow& row : kKeyRows) {
        SCOPED_TRACE(SDL_GetScancodeName(row.scancode));
        EXPECT_EQ(input.keybind(row.scancode), row.button);
        ASSERT_TRUE(frame({key_down(row.scancode)}));
        EXPECT_EQ(input.all_pressed(), std::vector<Button>{row.button});
        EXPECT_TRUE(input.held(row.button));
        ASSERT_TRUE(frame({key_up(row.scancode)}));
        EXPECT_TRUE(input.released(row.button));
        EXPECT_FALSE(input.held(row.button));
    }
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const auto scancode = static_cast<SDL_Scancode>(code);
        const bool listed = std::any_of(std::begin(kKeyRows), std::end(kKeyRows),
                                        [&](const KeyRow& row) { return row.scancode == scancode; });
        if (listed) continue;
        EXPECT_EQ(input.keybind(scancode), Button::None) << "scancode " << code;
    }
    ASSERT_TRUE(frame({key_down(SDL_SCANCODE_ESCAPE)}));
    EXPECT_TRUE(input.all_pressed().empty());
    EXPECT_FALSE(input.held(Button::None));
}

TEST_F(InputTest, DefaultPadButtonsDriveTheirButtonsAndNoOthers) {
    for (const PadRow& row : kPadRows) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(row.pad_button));
        EXPECT_EQ(input.padbind(row.pad_button), row.button);
        ASSERT_TRUE(frame({pad_down(row.pad_button)}));
        EXPECT_EQ(input.all_pressed(), std::vector<Button>{row.button});
        EXPECT_TRUE(input.held(row.button));
        ASSERT_TRUE(frame({pad_up(row.pad_button)}));
        EXPECT_TRUE(input.released(row.button));
        EXPECT_FALSE(input.held(row.button));
    }
    // Guide, stick clicks, misc and paddles are unbound; nothing reaches Fullscreen from a pad.
    for (int number = 0; number < SDL_CONTROLLER_BUTTON_MAX; ++number) {
        const auto pad_button = static_cast<SDL_GameControllerButton>(number);
        const bool listed = std::any_of(std::begin(kPadRows), std::end(kPadRows),
                                        [&](const PadRow& row) { return row.pad_button == pad_button; });
        if (listed) continue;
        EXPECT_EQ(input.padbind(pad_button), Button::None) << "pad button " << number;
        ASSERT_TRUE(frame({pad_down(number)}));
        EXPECT_TRUE(input.all_pressed().empty()) << "pad button " << number;
    }
}

TEST_F(InputTest, DefaultAxesSwingBetweenTheirDirections) {
    for (const AxisRow& row : kAxisRows) {
        SCOPED_TRACE(SDL_GameControllerGetStringForAxis(row.axis));
        ASSERT_TRUE(frame({axis(row.axis, -32768)}));
        EXPECT_EQ(input.all_pressed(), std::vector<Button>{row.negative});
        EXPECT_TRUE(input.held(row.negative));

        // From the far negative side to the far positive side in one event.
        ASSERT_TRUE(frame({axis(row.axis, 32767)}));
        EXPECT_TRUE(input.released(row.negative));
        EXPECT_FALSE(input.held(row.negative));
        EXPECT_EQ(input.all_pressed(), std::vector<Button>{row.positive});
        EXPECT_TRUE(input.held(row.positive));

        // And back again.
        ASSERT_TRUE(frame({axis(row.axis, -20000)}));
        EXPECT_TRUE(input.released(row.positive));
        EXPECT_FALSE(input.held(row.positive));
        EXPECT_EQ(input.all_pressed(), std::vector<Button>{row.negative});
        EXPECT_TRUE(input.held(row.negative));

        ASSERT_TRUE(frame({axis(row.axis, 0)}));
        EXPECT_TRUE(input.released(row.negative));
        EXPECT_FALSE(input.released(row.positive));
        EXPECT_FALSE(input.held(row.negative));
        EXPECT_TRUE(input.all_pressed().empty());
    }
    // The triggers steer nothing.
    ASSERT_TRUE(frame({axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)}));
    EXPECT_TRUE(input.all_pressed().empty());
}

TEST_F(InputTest, AxisDeadZoneLimitsAreExclusive) {
    struct Case {
        int value;
        bool left;
        bool right;
    };
    const Case cases[] = {
        {16000, false, false}, {-16000, false, false}, {16001, false, true},   {-16001, true, false},
        {15999, false, false}, {32767, false, true},   {-32768, true, false}, {0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(frame({axis(SDL_CONTROLLER_AXIS_LEFTX, c.value)}));
        EXPECT_EQ(input.held(Button::Left), c.left);
        EXPECT_EQ(input.pressed(Button::Left), c.left);
        EXPECT_EQ(input.held(Button::Right), c.right);
        EXPECT_EQ(input.pressed(Button::Right), c.right);
        ASSERT_TRUE(frame({axis(SDL_CONTROLLER_AXIS_LEFTX, 0)}));
        ASSERT_FALSE(input.held(Button::Left) || input.held(Button::Right));
    }
}

TEST_F(InputTest, StickHeldPastTheLimitPressesOnce) {
    ASSERT_TRUE(frame({axis(SDL_CONTROLLER_AXIS_LEFTY, 20000)}));
    EXPECT_TRUE(input.pressed(Button::Down));
    ASSERT_TRUE(frame({axis(SDL_CONTROLLER_AXIS_LEFTY, 25000), axis(SDL_CONTROLLER_AXIS_LEFTY, 32767)}));
    EXPECT_FALSE(input.pressed(Button::Down));
    EXPECT_TRUE(input.held(Button::Down));
    // Falling back to exactly the limit is centred.
    ASSERT_TRUE(frame({axis(SDL_CONTROLLER_AXIS_LEFTY, 16000)}));
    EXPECT_TRUE(input.released(Button::Down));
    EXPECT_FALSE(input.held(Button::Down));
}

// An axis whose two sides share one button shows the order of the press and the release in a swing:
// towards positive the negative side is released first, towards negative the negative side is
// pressed first.
TEST_F(InputTest, SwingReleasesBeforePressingTowardsPositiveAndAfterTowardsNegative) {
    input.bind_axis(6, Button::A, Button::A);
    ASSERT_TRUE(frame({axis(6, 32767)}));
    ASSERT_TRUE(input.held(Button::A));

    ASSERT_TRUE(frame({axis(6, -32768)}));
    EXPECT_TRUE(input.pressed(Button::A));
    EXPECT_TRUE(input.released(Button::A));
    EXPECT_FALSE(input.held(Button::A));

    ASSERT_TRUE(frame({axis(6, 32767)}));
    EXPECT_TRUE(input.pressed(Button::A));
    EXPECT_TRUE(input.released(Button::A));
    EXPECT_TRUE(input.held(Button::A));
}

TEST_F(InputTest, UnboundAxisLeavesItsStoredDirectionAlone) {
    // Pushed while unbound: nothing happens and the axis still counts as centred, so the same push
    // after binding is a fresh press.
    ASSERT_TRUE(frame({axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)}));
    EXPECT_TRUE(input.all_pressed().empty());
    input.bind_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, Button::L, Button::R);
    ASSERT_TRUE(frame({axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)}));
    EXPECT_EQ(input.all_pressed(), std::vector<Button>{Button::R});

    // A new binding of a pushed axis starts from the stored side: swinging now releases the new
    // negative button, while the old one stays held.
    ASSERT_TRUE(frame({axis(SDL_CONTROLLER_AXIS_LEFTX, -32768)}));
    ASSERT_TRUE(input.held(Button::Left));
    input.bind_axis(SDL_CONTROLLER_AXIS_LEFTX, Button::X, Button::Y);
    ASSERT_TRUE(frame({axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)}));
    EXPECT_TRUE(input.released(Button::X));
    EXPECT_FALSE(input.released(Button::Left));
    EXPECT_TRUE(input.held(Button::Left));
    EXPECT_EQ(input.all_pressed(), std::vector<Button>{Button::Y});

    // Axis numbers past the 64 tracked ones are ignored even when bound.
    input.bind_axis(64, Button::Start, Button::Select);
    input.bind_axis(255, Button::Start, Button::Select);
    ASSERT_TRUE(frame({axis(64, 32767), axis(255, -32768)}));
    EXPECT_TRUE(input.all_pressed().empty());
}

TEST_F(InputTest, EitherOfTwoSourcesGoingUpReleasesTheButton) {
    struct Case {
        const char* name;
        SDL_Event first_down, second_down, first_up, second_up;
    };
    const Case cases[] = {
        {"W then up arrow", key_down(SDL_SCANCODE_W), key_down(SDL_SCANCODE_UP), key_up(SDL_SCANCODE_W),
         key_up(SDL_SCANCODE_UP)},
        {"up arrow then W", key_down(SDL_SCANCODE_W), key_down(SDL_SCANCODE_UP), key_up(SDL_SCANCODE_UP),
         key_up(SDL_SCANCODE_W)},
        {"key and pad", key_down(SDL_SCANCODE_UP), pad_down(SDL_CONTROLLER_BUTTON_DPAD_UP),
         pad_up(SDL_CONTROLLER_BUTTON_DPAD_UP), key_up(SDL_SCANCODE_UP)},
        {"key and stick", key_down(SDL_SCANCODE_W), axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), key_up(SDL_SCANCODE_W),
         axis(SDL_CONTROLLER_AXIS_LEFTY, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(frame({c.first_down, c.second_down}));
        ASSERT_TRUE(input.held(Button::Up));

        ASSERT_TRUE(frame({c.first_up}));
        EXPECT_TRUE(input.released(Button::Up));
        EXPECT_FALSE(input.held(Button::Up));

        // The other source is still down, yet the button stays up until something presses it again.
        ASSERT_TRUE(frame());
        EXPECT_FALSE(input.held(Button::Up));
        ASSERT_TRUE(frame({c.first_down}));
        EXPECT_TRUE(input.pressed(Button::Up));
        EXPECT_TRUE(input.held(Button::Up));

        ASSERT_TRUE(frame({c.first_up, c.second_up}));
        EXPECT_FALSE(input.held(Button::Up));
    }
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesShowInTheNextFrame) {
    ASSERT_TRUE(frame({key_down(SDL_SCANCODE_SPACE), key_up(SDL_SCANCODE_SPACE)}));
    EXPECT_TRUE(input.pressed(Button::A));
    EXPECT_TRUE(input.released(Button::A));
    EXPECT_FALSE(input.held(Button::A));

    ASSERT_TRUE(frame());
    EXPECT_FALSE(input.pressed(Button::A));
    EXPECT_FALSE(input.released(Button::A));

    // Let go and pressed again within one frame: still held afterwards.
    ASSERT_TRUE(frame({key_down(SDL_SCANCODE_SPACE)}));
    ASSERT_TRUE(frame({key_up(SDL_SCANCODE_SPACE), key_down(SDL_SCANCODE_SPACE)}));
    EXPECT_TRUE(input.released(Button::A));
    EXPECT_TRUE(input.pressed(Button::A));
    EXPECT_TRUE(input.held(Button::A));
}

// A page's own reason to be away (a phone held upright) adds to the window's: the player is back
// only when neither holds.
TEST_F(InputTest, APageSettingTheGameAsideIsAwayBesideAHiddenWindow) {
    SDL_Event hidden{}, shown{};
    hidden.type = shown.type = SDL_WINDOWEVENT;
    hidden.window.event = SDL_WINDOWEVENT_HIDDEN;
    shown.window.event = SDL_WINDOWEVENT_SHOWN;

    ASSERT_TRUE(frame());
    input.set_aside(true);
    EXPECT_TRUE(input.away());
    EXPECT_TRUE(input.went_away()) << "the screen is told, as for a hidden window";
    ASSERT_TRUE(frame({hidden}));
    input.set_aside(true);
    EXPECT_FALSE(input.went_away()) << "already away";
    ASSERT_TRUE(frame({shown}));
    input.set_aside(true);
    EXPECT_TRUE(input.away()) << "shown, but still set aside";
    ASSERT_TRUE(frame());
    input.set_aside(false);
    EXPECT_FALSE(input.away());
    EXPECT_FALSE(input.went_away());
}

TEST_F(InputTest, AutoRepeatNeverPressesAgain) {
    ASSERT_TRUE(frame({key_down(SDL_SCANCODE_RETURN)}));
    ASSERT_TRUE(input.pressed(Button::Start));

    ASSERT_TRUE(frame({key_down(SDL_SCANCODE_RETURN, 1), key_down(SDL_SCANCODE_RETURN, 1)}));
    EXPECT_FALSE(input.pressed(Button::Start));
    EXPECT_TRUE(input.held(Button::Start));
    EXPECT_TRUE(input.all_pressed().empty());

    // A key-up is taken whatever its repeat field says.
    ASSERT_TRUE(frame({key_up(SDL_SCANCODE_RETURN, 1)}));
    EXPECT_TRUE(input.released(Button::Start));
    EXPECT_FALSE(input.held(Button::Start));

    // A stray repeat with the key up presses nothing either.
    ASSERT_TRUE(frame({key_down(SDL_SCANCODE_RETURN, 1)}));
    EXPECT_FALSE(input.pressed(Button::Start));
    EXPECT_FALSE(input.held(Button::Start));
}

TEST_F(InputTest, QuitInMidQueueAppliesEarlierEventsAndLeavesLaterOnesQueued) {
    ASSERT_TRUE(frame({key_down(SDL_SCANCODE_X)}));
    ASSERT_TRUE(input.pressed(Button::B));

    push({key_down(SDL_SCANCODE_SPACE), harness::quit_event(), key_down(SDL_SCANCODE_UP), key_up(SDL_SCANCODE_SPACE)});
    EXPECT_FALSE(input.process());
    EXPECT_TRUE(input.pressed(Button::A));
    EXPECT_TRUE(input.held(Button::A));
    EXPECT_FALSE(input.pressed(Button::B));  // last frame's press was cleared first
    EXPECT_TRUE(input.held(Button::B));
    EXPECT_FALSE(input.held(Button::Up));
    EXPECT_EQ(queued_events(), 2);

    EXPECT_TRUE(input.process());
    EXPECT_TRUE(input.pressed(Button::Up));
    EXPECT_TRUE(input.held(Button::Up));
    EXPECT_TRUE(input.released(Button::A));
    EXPECT_FALSE(input.held(Button::A));
    EXPECT_FALSE(input.pressed(Button::A));
    EXPECT_EQ(queued_events(), 0);
}

TEST_F(InputTest, AllPressedListsEachNewButtonOnce) {
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input.all_pressed().empty());

    // Space and Z both give A.
    ASSERT_TRUE(frame({key_down(SDL_SCANCODE_SPACE), key_down(SDL_SCANCODE_Z), key_down(SDL_SCANCODE_UP),
                       pad_down(SDL_CONTROLLER_BUTTON_START)}));
    const std::vector<Button> pressed = input.all_pressed();
    EXPECT_EQ(pressed.size(), 3u);
    EXPECT_EQ(as_set(pressed), (std::set<Button>{Button::A, Button::Up, Button::Start}));

    // Still held, but nothing new.
    ASSERT_TRUE(frame());
    EXPECT_TRUE(input.all_pressed().empty());
    EXPECT_TRUE(input.held(Button::A));
}

TEST_F(InputTest, RebindingAHeldCodeReleasesWhatIsBoundAtTheUpEvent) {
    ASSERT_TRUE(frame({key_down(SDL_SCANCODE_SPACE), pad_down(SDL_CONTROLLER_BUTTON_DPAD_UP)}));
    input.bind_key(SDL_SCANCODE_SPACE, Button::B);
    input.bind_pad(SDL_CONTROLLER_BUTTON_DPAD_UP, Button::Down);
    EXPECT_EQ(input.keybind(SDL_SCANCODE_SPACE), Button::B);
    EXPECT_EQ(input.padbind(SDL_CONTROLLER_BUTTON_DPAD_UP), Button::Down);
    // Rebinding alone changes no button.
    EXPECT_TRUE(input.held(Button::A));
    EXPECT_TRUE(input.held(Button::Up));

    ASSERT_TRUE(frame({key_up(SDL_SCANCODE_SPACE), pad_up(SDL_CONTROLLER_BUTTON_DPAD_UP)}));
    EXPECT_TRUE(input.released(Button::B));
    EXPECT_TRUE(input.released(Button::Down));
    EXPECT_FALSE(input.released(Button::A));
    EXPECT_FALSE(input.released(Button::Up));
    EXPECT_TRUE(input.held(Button::A));
    EXPECT_TRUE(input.held(Button::Up));

    // Bound to None, a key is inert.
    input.bind_key(SDL_SCANCODE_W, Button::None);
    ASSERT_TRUE(frame({key_down(SDL_SCANCODE_W)}));
    EXPECT_TRUE(input.all_pressed().empty());
    EXPECT_FALSE(input.held(Button::None));
    EXPECT_FALSE(input.pressed(Button::None));
}

TEST_F(InputTest, BindingsBelongToEachInput) {
    input.bind_key(SDL_SCANCODE_UP, Button::Start);
    input.bind_pad(SDL_CONTROLLER_BUTTON_A, Button::A);
    const Input fresh;
    EXPECT_EQ(fresh.keybind(SDL_SCANCODE_UP), Button::Up);
    EXPECT_EQ(fresh.padbind(SDL_CONTROLLER_BUTTON_A), Button::B);
    EXPECT_EQ(Input::kDefaultKeyBinds.at(SDL_SCANCODE_UP), Button::Up);
}

TEST_F(InputTest, CommittedTextWhileEditingEndsEditing) {
    input.text_input("left over");
    input.begin_editing();
    EXPECT_TRUE(input.editing());
    EXPECT_EQ(input.get_string(), "");
    EXPECT_TRUE(SDL_IsTextInputActive());

    ASSERT_TRUE(frame({text_event(SDL_TEXTEDITING, "ab")}));
    EXPECT_EQ(input.get_string(), "ab");
    EXPECT_TRUE(input.editing());
    EXPECT_TRUE(SDL_IsTextInputActive());

    ASSERT_TRUE(frame({text_event(SDL_TEXTINPUT, "a\xC3\xB1o")}));
    EXPECT_EQ(input.get_string(), "a\xC3\xB1o");
    EXPECT_FALSE(input.editing());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(InputTest, TextEventsApplyWhileNotEditing) {
    // SDL starts with its text input on, while the Input starts with editing off.
    ASSERT_FALSE(input.editing());
    ASSERT_TRUE(SDL_IsTextInputActive());

    ASSERT_TRUE(frame({text_event(SDL_TEXTEDITING, "k")}));
    EXPECT_EQ(input.get_string(), "k");
    EXPECT_FALSE(input.editing());

    ASSERT_TRUE(frame({text_event(SDL_TEXTINPUT, "ok")}));
    EXPECT_EQ(input.get_string(), "ok");
    EXPECT_FALSE(SDL_IsTextInputActive());

    // end_editing stops text input but keeps the text.
    input.begin_editing();
    input.text_input("kept");
    input.end_editing();
    EXPECT_FALSE(input.editing());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(input.get_string(), "kept");

    // A text event still arrives and replaces the text with editing off.
    ASSERT_TRUE(frame({text_event(SDL_TEXTINPUT, "late")}));
    EXPECT_EQ(input.get_string(), "late");
    EXPECT_FALSE(input.editing());
}

TEST_F(InputTest, VirtualControllerFollowsTheDefaultBindings) {
    VirtualPad device;
    ASSERT_TRUE(device.attach()) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device.index));
    EXPECT_FALSE(device.opened_as_controller());
    ASSERT_TRUE(input.process());  // the device-added event
    ASSERT_TRUE(device.opened_as_controller());
    ASSERT_TRUE(device.open()) << SDL_GetError();

    for (const PadRow& row : kPadRows) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(row.pad_button));
        device.button(row.pad_button, true);
        ASSERT_TRUE(input.process());
        EXPECT_EQ(input.all_pressed(), std::vector<Button>{row.button});
        EXPECT_TRUE(input.held(row.button));
        device.button(row.pad_button, false);
        ASSERT_TRUE(input.process());
        EXPECT_TRUE(input.released(row.button));
        EXPECT_FALSE(input.held(row.button));
    }

    for (const AxisRow& row : kAxisRows) {
        SCOPED_TRACE(SDL_GameControllerGetStringForAxis(row.axis));
        device.stick(row.axis, -32768);
        ASSERT_TRUE(input.process());
        EXPECT_EQ(input.all_pressed(), std::vector<Button>{row.negative});
        device.stick(row.axis, 32767);
        ASSERT_TRUE(input.process());
        EXPECT_TRUE(input.released(row.negative));
        EXPECT_EQ(input.all_pressed(), std::vector<Button>{row.positive});
        device.stick(row.axis, 16000);
        ASSERT_TRUE(input.process());
        EXPECT_TRUE(input.released(row.positive));
        EXPECT_FALSE(input.held(row.positive));
        device.stick(row.axis, 0);
        ASSERT_TRUE(input.process());
    }
    device.detach();
}

TEST_F(InputTest, ControllerUnpluggedAndPluggedAgainKeepsWorking) {
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        VirtualPad device;
        ASSERT_TRUE(device.attach()) << SDL_GetError();
        ASSERT_TRUE(input.process());
        ASSERT_TRUE(device.opened_as_controller());
        ASSERT_TRUE(device.open()) << SDL_GetError();

        device.button(SDL_CONTROLLER_BUTTON_B, true);
        device.stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
        ASSERT_TRUE(input.process());
        EXPECT_TRUE(input.pressed(Button::A));
        EXPECT_TRUE(input.pressed(Button::Right));

        // Pulled out while pushed: SDL centres the device on the way out, which reaches the buttons.
        device.detach();
        ASSERT_TRUE(input.process());
        EXPECT_EQ(SDL_NumJoysticks(), 0);
        EXPECT_FALSE(input.held(Button::A));
        EXPECT_FALSE(input.held(Button::Right));
    }
}

// Input::init opens what is already plugged in, without waiting for an event.
TEST_F(SdlInputTest, InitOpensControllersAlreadyAttached) {
    VirtualPad device;
    ASSERT_TRUE(device.attach()) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_FALSE(device.opened_as_controller());
    input.init();
    EXPECT_TRUE(device.opened_as_controller());
}

// The controller database's mapping lines, as the file holds them.
std::vector<std::string> database_lines() {
    std::ifstream file(harness::source_dir() / "engine" / "data" / "gamecontrollerdb.txt");
    EXPECT_TRUE(file) << "cannot read the controller database";
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        line.erase(line.find_last_not_of(" \t\r") + 1);
        lines.push_back(line.substr(first));
    }
    return lines;
}

// A line's platform as SDL's file loader reads it: from the first "platform:" to the next comma.
std::string platform_of(const std::string& line) {
    const auto start = line.find("platform:");
    if (start == std::string::npos) return {};
    const auto end = line.find(',', start);
    if (end == std::string::npos) return {};
    return line.substr(start + 9, end - start - 9);
}

bool is_this_platform(const std::string& line) {
    return SDL_strcasecmp(platform_of(line).c_str(), Input::kGamepadPlatform) == 0;
}

// A mapping without its GUID: SDL gives back the GUID it was asked about.
std::string after_guid(const std::string& mapping) { return mapping.substr(mapping.find(',') + 1); }
// The name and the buttons alone, without the platform.
std::string buttons_of(const std::string& mapping) {
    const std::string rest = after_guid(mapping);
    return rest.substr(0, rest.find("platform:"));
}

TEST(InputGamepadDB, ListIsThisPlatformsLinesOfTheDatabaseInOrder) {
    // The name the list was cut for is the one SDL gives where the build runs.
    EXPECT_STREQ(Input::kGamepadPlatform, SDL_GetPlatform());
    const std::vector<std::string> lines = database_lines();
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> own;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(own), is_this_platform);
    EXPECT_EQ(Input::kGamepadDB, own);
}

// Every line is this platform's, so SDL takes each one, as new or in place of its own built-in one.
TEST_F(SdlInputTest, EveryBuiltInMappingParses) {
    for (const std::string& mapping : Input::kGamepadDB) {
        EXPECT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError() << "\n" << mapping;
    }
}

// Controllers that another platform's later line in the database names by the same GUID with
// another mapping: handed every line, SDL would keep that one. The xinput line has no GUID of its
// own; on Windows SDL gives it for any XInput device's GUID, one with 'x' in its fifteenth byte.
struct CollidingRow {
    const char* platform;
    const char* guid;      // as the database writes it
    const char* asked_as;  // the GUID SDL is asked about
};
const CollidingRow kCollidingRows[] = {
    {"Linux", "05000000de2800000511000001000000", "05000000de2800000511000001000000"},     // Valve Steam Controller
    {"Windows", "03000000c82d00000160000000000000", "03000000c82d00000160000000000000"},   // 8BitDo SN30 Pro
    {"Windows", "xinput", "03000000000000000000000000007800"},                             // any XInput controller
    {"Mac OS X", "030000005e0400008e02000010010000", "030000005e0400008e02000010010000"},  // Xbox 360 Controller
};

TEST_F(SdlInputTest, ControllerSharedWithAnotherPlatformGetsThisPlatformsMapping) {
    input.init();
    const std::vector<std::string> lines = database_lines();
    int checked = 0;
    for (const CollidingRow& row : kCollidingRows) {
        if (std::strcmp(row.platform, Input::kGamepadPlatform) != 0) continue;
        SCOPED_TRACE(row.guid);
        std::string own;
        bool another_differs = false;
        for (const std::string& line : lines) {
            if (line.compare(0, line.find(','), row.guid) != 0) continue;
            if (is_this_platform(line)) {
                own = line;
            } else if (!own.empty() && buttons_of(line) != buttons_of(own)) {
                another_differs = true;
            }
        }
        ASSERT_FALSE(own.empty()) << "no line for " << row.platform;
        EXPECT_TRUE(another_differs) << "no later line of another platform maps it otherwise";
        char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(row.asked_as));
        ASSERT_NE(mapping, nullptr) << SDL_GetError();
        EXPECT_EQ(after_guid(mapping), after_guid(own));
        SDL_free(mapping);
        ++checked;
    }
    if (checked == 0) GTEST_SKIP() << "no colliding controller listed for " << Input::kGamepadPlatform;
}

TEST(GameBindings, ForwardToTheInput) {
    Game game("bindings", 320, 240);
    game.bind_key(SDL_SCANCODE_ESCAPE, Button::Start);
    game.bind_pad(SDL_CONTROLLER_BUTTON_GUIDE, Button::Fullscreen);
    EXPECT_EQ(game.get_input().keybind(SDL_SCANCODE_ESCAPE), Button::Start);
    EXPECT_EQ(game.get_input().padbind(SDL_CONTROLLER_BUTTON_GUIDE), Button::Fullscreen);
}

}  // namespace
