// A seeded run of the title and the arena through the real main loop on a 60 Hz clock (steps of
// 17, 17 and 16 ms), printed as exact numbers once a second of steps: the loop's own stepping,
// the handover from the title to the arena and back, the presses of Start and of the charge, and
// the keys held, on a script. The seeded same-numbers run calls the arena's update itself; this
// one guards what the loop hands the screens, so a 60 Hz display plays the same game after any
// change to the loop.
//
// The title's starfield is seeded from the system, so its stars are left out; each arena the
// title starts is replaced, before its first update, by one of a seed from the script.

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include "../key_event.h"
#include "fnv_digest.h"
#include "content.h"
#include "game.h"
#include "game_screen.h"
#include "title_screen.h"

namespace {

constexpr uint32_t kSeed = 20251215;
constexpr int kSteps = 60 * 200;  // about three minutes and twenty seconds
constexpr int kStepsPerLine = 60;

using harness::Digest;
using harness::push_key;

void print(int step, const Screen* screen) {
    if (const auto* title = dynamic_cast<const TitleScreen*>(screen)) {
        std::printf("step %d title time %d blink %d gallery %d character %d starting %d fade %d\n", step,
                    title->get_title_time(), title->get_blink_time(), title->get_gallery_time(),
                    title->get_character(), title->is_starting(), title->get_fade_time());
        return;
    }
    const auto* arena = dynamic_cast<const GameScreen*>(screen);
    if (!arena) return;
    const Player& body = arena->get_player();
    Digest enemies;
    enemies.add_bodies(arena->get_enemies());
    std::printf("step %d arena state %d %d lives %d time %a spawn %a dizzy %a player %a %a %a %a %a enemies %zu %016llx\n",
                step, static_cast<int>(arena->get_state()), arena->get_state_time(), arena->get_lives(),
                static_cast<double>(arena->get_play_time()), static_cast<double>(arena->get_spawn_timer()),
                static_cast<double>(arena->get_dizzy_timer()), static_cast<double>(body.pos.x),
                static_cast<double>(body.pos.y), static_cast<double>(body.vel.x), static_cast<double>(body.vel.y),
                static_cast<double>(body.angle), arena->get_enemies().size(), enemies.get());
}

}  // namespace

int main() {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
    uint32_t now = 0;
    {
        Game::Config config;
        config.graphics.fullscreen = false;
        config.graphics.vsync = false;
        config.graphics.title = "loop numbers";
        config.graphics.width = Content::kPictureWidth;
        config.graphics.height = Content::kPictureHeight;
        for (const auto& f : Content::kFiles) config.content_files.emplace_back(f.name);
        Game game(config, [&] { return now; });
        if (!game.start(new TitleScreen())) {
            std::fprintf(stderr, "%s\n", game.failure().c_str());
            return 1;
        }
        std::mt19937 player(kSeed);
        uint32_t arena_seed = kSeed;
        constexpr SDL_Scancode kKeys[] = {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT,
                                          SDL_SCANCODE_SPACE};
        bool held[std::size(kKeys)] = {};
        bool start_down = false;
        for (int step = 1; step <= kSteps; ++step) {
            const Screen* screen = game.get_screen();
            const auto* arena = dynamic_cast<const GameScreen*>(screen);
            // Start is tapped: on the title after a while; in the arena to pause now and then, to
            // resume, and to go on after a knock-out.
            if (start_down) {
                push_key(SDL_SCANCODE_RETURN, false);
                start_down = false;
            } else if (step % 97 == 0 && (!arena || arena->get_state() != GameScreen::State::Playing ||
                                          step % (97 * 7) == 0)) {
                push_key(SDL_SCANCODE_RETURN, true);
                start_down = true;
            }
            // Every tenth of a second each key may change: a restless player who charges often.
            if (arena && step % 6 == 0) {
                for (std::size_t k = 0; k < std::size(kKeys); ++k) {
                    if (player() % 3 == 0) {
                        held[k] = !held[k];
                        push_key(kKeys[k], held[k]);
                    }
                }
            }
            now += step % 3 == 0 ? 16 : 17;
            const Game::Frame frame = game.update();
            if (frame == Game::Frame::Over) return 1;
            if (frame == Game::Frame::HandedOver && dynamic_cast<const GameScreen*>(game.get_screen())) {
                game.set_screen(new GameScreen(arena_seed++));
            }
            if (frame == Game::Frame::Kept && step % kStepsPerLine == 0) {
                game.draw();
                print(step, game.get_screen());
            }
        }
    }
    SDL_Quit();
    return 0;
}
