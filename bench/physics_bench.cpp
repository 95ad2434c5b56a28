// The costs paid every frame of play: the collision test of a pair of bodies, run for every
// pair in the arena, and the starfield's flight and drawing of its 3000 stars.

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include "graphics.h"
#include "kickler.h"
#include "pusher.h"
#include "space.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Overlapping pair, put back in place each time so every call separates and exchanges.
void BM_CollisionContact(benchmark::State& state) {
    Pusher pusher({0, 0}, 0.0f);
    Kickler kickler({30, 20}, 3.0f, 1);
    for (auto _ : state) {
        pusher.pos = {0, 0};
        pusher.vel = {40, 0};
        kickler.pos = {30, 20};
        kickler.vel = {-60, 10};
        benchmark::DoNotOptimize(pusher.collision(kickler));
    }
}
BENCHMARK(BM_CollisionContact);

// The common case in the arena: bodies apart, only the distance test runs.
void BM_CollisionApart(benchmark::State& state) {
    Pusher pusher({0, 0}, 0.0f);
    Kickler kickler({200, -150}, 3.0f, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pusher.collision(kickler));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CollisionApart);

void BM_SpaceUpdate(benchmark::State& state) {
    Space space(12345);
    for (auto _ : state) {
        space.update(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Space::kStarCount);
}
BENCHMARK(BM_SpaceUpdate);

// One frame of the starfield into a real picture on the software renderer.
void BM_SpaceUpdateAndDraw(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        Graphics::Config config;
        config.fullscreen = false;
        config.vsync = false;
        config.title = "bench";
        config.width = 1280;
        config.height = 720;
        Graphics graphics(config);
        Space space(12345);
        for (auto _ : state) {
            graphics.clear();
            space.update(kFrame);
            space.draw(graphics, 1.0f);
            // Queued drawing must reach the pixels to be counted.
            SDL_RenderFlush(graphics.sdl_renderer());
        }
        state.SetItemsProcessed(state.iterations() * Space::kStarCount);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SpaceUpdateAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
