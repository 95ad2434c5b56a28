// The starfield's draw alone: 3000 stars into a 1280 x 720 picture on the software renderer, the
// stars held still so every frame paints the same points.

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include "config.h"
#include "graphics.h"
#include "space.h"

namespace {

void BM_SpaceDraw(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        Graphics::Config config = kConfig.graphics;
        config.fullscreen = false;
        config.vsync = false;
        Graphics graphics(config);
        Space space(12345);
        for (auto _ : state) {
            space.draw(graphics, 1.0f);
            // Queued drawing must reach the pixels to be counted.
            SDL_RenderFlush(graphics.sdl_renderer());
        }
        state.SetItemsProcessed(state.iterations() * Space::kStarCount);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SpaceDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
