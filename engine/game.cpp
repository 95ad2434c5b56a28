#include "game.h"

#include "content_folder.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "platform.h"

namespace {

Game::Config titled_config(std::string title, int width, int height) {
    Game::Config config;
    config.graphics.title = std::move(title);
    config.graphics.width = width;
    config.graphics.height = height;
    return config;
}

// The subsystems the first picture and the sound need. SDL_Init with several fails as a whole,
// and shuts the others down again, when one is missing on a machine (no sound card, no haptics);
// then each is started on its own so the game still opens without the missing one.
constexpr Uint32 kSubsystems[] = {SDL_INIT_TIMER, SDL_INIT_AUDIO, SDL_INIT_VIDEO, SDL_INIT_EVENTS};
// The controllers' subsystems, started once the first picture is shown: looking for devices and
// handing SDL the mappings take longer than the rest of the start, and nobody presses a button on
// a window that is not there yet.
constexpr Uint32 kControllerSubsystems[] = {SDL_INIT_JOYSTICK, SDL_INIT_HAPTIC, SDL_INIT_GAMECONTROLLER,
                                            SDL_INIT_SENSOR};

// Starts each subsystem of the list, all at once when they all can be; returns SDL's complaint
// about the one named by watched, or empty.
template <std::size_t N>
std::string start_subsystems(const Uint32 (&subsystems)[N], Uint32 watched) {
    Uint32 all = 0;
    for (Uint32 subsystem : subsystems) all |= subsystem;
    std::string complaint;
    if (SDL_InitSubSystem(all) == 0) return complaint;
    for (Uint32 subsystem : subsystems) {
        if (SDL_InitSubSystem(subsystem) != 0 && subsystem == watched) complaint = SDL_GetError();
    }
    return complaint;
}

// Video drivers that make windows nobody can see. SDL falls through to one when it finds no
// display; only a user who names one in SDL_VIDEODRIVER (a test, a server) means to play unseen.
constexpr std::string_view kUnseenDrivers[] = {"offscreen", "dummy"};

// Whether SDL_VIDEODRIVER, a comma-separated list as SDL reads it, names driver.
bool asked_for_by_name(std::string_view driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked) return false;
    std::string_view rest = asked;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view choice = rest.substr(0, comma);
        if (choice.size() == driver.size() && SDL_strncasecmp(choice.data(), driver.data(), driver.size()) == 0) {
            return true;
        }
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return false;
}

// Why SDL's video cannot show the game, or empty when it can. Read just after it started.
std::string display_failure(const std::string& init_error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return "the video system did not start: " + init_error;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    for (std::string_view unseen : kUnseenDrivers) {
        if (driver == unseen && !asked_for_by_name(driver)) {
            return "no display (SDL found none and fell back to its '" + std::string(driver) +
                   "' video driver, which shows nothing; is DISPLAY or WAYLAND_DISPLAY set?)";
        }
    }
    return {};
}

}  // namespace

Game::Game(const Config& cfg, Clock clk) : config(cfg), clock(std::move(clk)) { init(); }

Game::Game(std::string title, int width, int height) : Game(titled_config(std::move(title), width, height)) {}

Game::~Game() {
    audio.reset();
    graphics.reset();
    screen.reset();
    SDL_Quit();
}

void Game::init() {
    // SDL 2 takes the window class from the environment only, when the video subsystem starts; a
    // value the user has set is kept.
    if (!config.app_id.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", config.app_id.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.app_id.c_str(), 0);
    }
    if (!config.graphics.title.empty()) SDL_SetHint(SDL_HINT_APP_NAME, config.graphics.title.c_str());
    const Util::ContentLookup content = Util::find_content_folder(config.content_files, config.installed_content);
    config.graphics.content_folder = content.folder;
    config.audio.content_folder = content.folder;
    // A game that names its files has nothing to show without any content folder; one that exists,
    // however damaged, is played with each missing file reported.
    if (!config.content_files.empty() && !content.any_folder) fail("no content folder in " + content.places_text());
    const std::string video_error = start_subsystems(kSubsystems, SDL_INIT_VIDEO);
    if (const std::string why = display_failure(video_error); !why.empty()) fail(why);
}

void Game::start_controllers() {
    controllers_started = true;
    // Read when the joystick subsystem starts.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    start_subsystems(kControllerSubsystems, 0);
    input.init();
}

void Game::bind_key(SDL_Scancode scancode, Input::Button button) { input.bind_key(scancode, button); }
void Game::bind_pad(SDL_GameControllerButton pad_button, Input::Button button) { input.bind_pad(pad_button, button); }
void Game::bind_axis(int axis, Input::Button negative, Input::Button positive) {
    input.bind_axis(axis, negative, positive);
}

bool Game::loop(Screen* first) {
    if (!start(first)) return false;
    Platform::run([this] { return step(); });
    return true;
}

bool Game::start(Screen* first) {
    std::unique_ptr<Screen> owned(first);
    if (!failure_line.empty()) return false;
    // The new device exists before the old one goes.
    auto new_graphics = std::make_unique<Graphics>(config.graphics);
    graphics = std::move(new_graphics);
    if (!graphics->get_failure().empty()) {
        fail(graphics->get_failure());
        return false;
    }
    auto new_audio = std::make_unique<Audio>(config.audio);
    audio = std::move(new_audio);
    last_ticks = clock();
    set_screen(owned.release());
    return true;
}

void Game::fail(const std::string& what) {
    if (failure_line.empty()) failure_line = config.graphics.title + " cannot start: " + what;
}

bool Game::step() {
    const Frame frame = update();
    if (frame == Frame::Kept) draw();
    if (screen && screen->activity() != told_activity) {
        told_activity = screen->activity();
        Platform::tell_activity(Screen::activity_word(*told_activity));
    }
    return frame != Frame::Over;
}

Game::Frame Game::update() {
    if (!screen) return Frame::Over;
    // Nothing runs unseen: the next event is the return or a quit.
    const bool was_away = input.away();
    if (was_away) Platform::wait_for_event();
    if (!input.process()) return Frame::Over;
    input.set_aside(Platform::page_sets_aside());
    graphics->set_shown_scale(Platform::shown_scale(graphics->width()));
    // Read once, at the start of the frame: the next frame's elapsed time includes this one's
    // update, drawing, presentation and any handover.
    const uint32_t now = clock();
    uint32_t elapsed = now - last_ticks;
    last_ticks = now;
    if (!was_away && input.went_away()) {
        audio->pause_all();
        screen->player_away(*audio);
    }
    updates.clear();
    if (input.away()) return Frame::Away;
    if (!controllers_started && graphics->picture_shown()) {
        start_controllers();
        // Part of the start, as it was before the window: the next frame's time leaves it out.
        last_ticks = clock();
    }
    // Back in view, perhaps within this frame's events: the time away is not play time.
    if (was_away || input.went_away()) {
        audio->resume_all();
        elapsed = 0;
    } else if (elapsed > kStallMs) {
        // Nobody played through it, and the presses queued meanwhile were made unseen, as those
        // made away are. A new screen's first two steps also hold its making, its loading and its
        // first drawing, which are no reason to pause it.
        if (starting_steps == 0) {
            screen->player_away(*audio);
            input.clear_edges();
        }
        elapsed = 0;
    }
    // A new screen's first picture has no earlier one to be drawn between. A paused one is held
    // at the moment it was paused on, the picture a returning player left included.
    const bool first_picture = starting_steps == 2;
    const bool held = screen->activity() == Screen::Activity::Paused;
    if (starting_steps > 0) --starting_steps;
    screen->count_frame(elapsed);
    updates = pacer.step(elapsed);
    if (first_picture) {
        alpha = 1.0f;
    } else if (!held) {
        alpha = pacer.alpha();
    }
    if (updates.empty()) {
        input.keep_edges();
        return Frame::Kept;
    }
    // The first update gets the presses, the fullscreen key's included; the others none.
    if (input.pressed(Input::Button::Fullscreen)) graphics->toggle_fullscreen();
    for (std::size_t i = 0; i < updates.size(); ++i) {
        if (i == 1) input.clear_edges();
        if (screen->update(input, *audio, updates[i])) continue;
        // The rest of the frame's time belonged to the finished screen.
        updates.resize(i + 1);
        pacer.forget_owed();
        set_screen(screen->next_screen());
        return screen ? Frame::HandedOver : Frame::Over;
    }
    return Frame::Kept;
}

void Game::draw() const {
    graphics->clear();
    screen->draw(*graphics, alpha);
    graphics->flip();
}

void Game::set_screen(Screen* next) {
    screen.reset(next);
    starting_steps = 2;
    if (!next) return;
    const std::string track = next->get_music_track();
    if (track.empty()) {
        audio->stop_music();
    } else if (track != music_track) {
        music_track = track;
        audio->play_music(track, true);
    }
    next->loader(*graphics);
}
