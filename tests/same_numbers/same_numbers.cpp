// A seeded run of the arena and of a starfield, printed as exact numbers once per second of game
// time. The desktop build and the WebAssembly build of this file must print the same lines: the
// same sources have to play the same game in the browser, down to the last bit of every float.
//
// Keys are pushed through SDL's event queue as a player's would be, chosen by a seeded engine;
// the frame times vary the same way in both builds.

// The entry point is main itself on every system, Windows too.
#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "../key_event.h"
#include "fnv_digest.h"
#include "audio.h"
#include "config.h"
#include "game_screen.h"
#include "input.h"
#include "space.h"

namespace {

constexpr uint32_t kSeed = 20240607;
constexpr int kFrames = 60 * 120;  // two minutes of play at 60 frames per second
constexpr int kFramesPerLine = 60;

using harness::Digest;
using harness::push_key;

}  // namespace

int main() {
    // No sound device in either build (node has none), so both report the same unplayable samples.
    SDL_Init(SDL_INIT_EVENTS);
    {
        Audio audio(kConfig.audio);
        Input input;
        auto arena = std::make_unique<GameScreen>(kSeed);
        Space space(kSeed);
        std::mt19937 player(kSeed);
        constexpr SDL_Scancode kKeys[] = {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT,
                                          SDL_SCANCODE_SPACE};
        bool held[std::size(kKeys)] = {};
        int games = 1;
        for (int frame = 1; frame <= kFrames; ++frame) {
            // Every tenth of a second each key may change: a restless player who charges often.
            if (frame % 6 == 0) {
                for (std::size_t k = 0; k < std::size(kKeys); ++k) {
                    if (player() % 3 == 0) {
                        held[k] = !held[k];
                        push_key(kKeys[k], held[k]);
                    }
                }
            }
            // Past the last life, Start ends the game a second later.
            if (arena->get_state() == GameScreen::State::Dead && frame % 60 == 0) {
                push_key(SDL_SCANCODE_RETURN, true);
                push_key(SDL_SCANCODE_RETURN, false);
            }
            input.process();
            const unsigned int elapsed = 12 + player() % 10;  // 12 to 21 ms, as a display's frames vary
            space.update(static_cast<float>(elapsed) / 1000.0f);
            if (!arena->update(input, audio, elapsed)) {
                // After the last life the arena hands over; play on with the next game.
                arena = std::make_unique<GameScreen>(kSeed + games++);
            }
            if (frame % kFramesPerLine != 0) continue;

            const Player& body = arena->get_player();
            Digest enemies;
            enemies.add_bodies(arena->get_enemies());
            Digest stars;
            for (const Space::Star& star : space.star_list()) {
                stars.add(star.z);
                const auto p = space.project(star);
                stars.add(p ? static_cast<uint32_t>(p->x) : 0xFFFFFFFFu);
                stars.add(p ? static_cast<uint32_t>(p->y) : 0xFFFFFFFFu);
                stars.add(space.shade(star));
            }
            std::printf("frame %d game %d state %d lives %d time %a player %a %a %a %a %a enemies %zu %016llx stars %016llx\n",
                        frame, games, static_cast<int>(arena->get_state()), arena->get_lives(),
                        static_cast<double>(arena->get_play_time()), static_cast<double>(body.pos.x),
                        static_cast<double>(body.pos.y), static_cast<double>(body.vel.x),
                        static_cast<double>(body.vel.y), static_cast<double>(body.angle),
                        arena->get_enemies().size(), enemies.get(), stars.get());
        }
    }
    SDL_Quit();
    return 0;
}
