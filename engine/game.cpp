#include "game.h"

#include "content_folder.h"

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

// Every subsystem the game can use. SDL_Init with all of them fails as a whole, and shuts the
// others down again, when one is missing on a machine (no sound card, no haptics); then each is
// started on its own so the game still opens without the missing one.
constexpr Uint32 kSubsystems[] = {SDL_INIT_TIMER,    SDL_INIT_AUDIO,          SDL_INIT_VIDEO,
                                  SDL_INIT_JOYSTICK, SDL_INIT_HAPTIC,         SDL_INIT_GAMECONTROLLER,
                                  SDL_INIT_EVENTS,   SDL_INIT_SENSOR};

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
    const std::string content = Util::find_content_folder(config.content_files, config.installed_content);
    config.graphics.content_folder = content;
    config.audio.content_folder = content;
    if (SDL_Init(SDL_INIT_EVERYTHING) != 0) {
        for (Uint32 subsystem : kSubsystems) SDL_InitSubSystem(subsystem);
    }
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    input.init();
}

void Game::bind_key(SDL_Scancode scancode, Input::Button button) { input.bind_key(scancode, button); }
void Game::bind_pad(SDL_GameControllerButton pad_button, Input::Button button) { input.bind_pad(pad_button, button); }
void Game::bind_axis(int axis, Input::Button negative, Input::Button positive) {
    input.bind_axis(axis, negative, positive);
}

void Game::loop(Screen* first) {
    start(first);
    Platform::run([this] { return step(); });
}

void Game::start(Screen* first) {
    // The new device exists before the old one goes.
    auto new_graphics = std::make_unique<Graphics>(config.graphics);
    graphics = std::move(new_graphics);
    auto new_audio = std::make_unique<Audio>(config.audio);
    audio = std::move(new_audio);
    last_ticks = clock();
    set_screen(first);
}

bool Game::step() {
    const Frame frame = update();
    if (frame == Frame::Kept) draw();
    return frame != Frame::Over;
}

Game::Frame Game::update() {
    if (!screen) return Frame::Over;
    if (!input.process()) return Frame::Over;
    // Read once, at the start of the frame: the next frame's elapsed time includes this one's
    // update, drawing, presentation and any handover.
    const uint32_t now = clock();
    const uint32_t elapsed = now - last_ticks;
    last_ticks = now;
    if (input.pressed(Input::Button::Fullscreen)) graphics->toggle_fullscreen();
    screen->count_frame(elapsed);
    if (screen->update(input, *audio, elapsed)) return Frame::Kept;
    set_screen(screen->next_screen());
    return screen ? Frame::HandedOver : Frame::Over;
}

void Game::draw() const {
    graphics->clear();
    screen->draw(*graphics);
    graphics->flip();
}

void Game::set_screen(Screen* next) {
    screen.reset(next);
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
