// One arena frame, update and draw to the software renderer, with many enemies in the ring.
// Run from the build folder so content/ holds the real pictures.

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <memory>

#include "audio.h"
#include "config.h"
#include "game_screen.h"
#include "graphics.h"
#include "input.h"

namespace {

void BM_ArenaFrame(benchmark::State& state) {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS);
    {
        Graphics::Config config = kConfig.graphics;
        config.fullscreen = false;
        config.vsync = false;
        Graphics graphics(config);
        Audio audio(kConfig.audio);
        Input input;
        GameScreen screen(2024);
        const auto wanted = static_cast<std::size_t>(state.range(0));
        for (auto _ : state) {
            // Bodies knocked out of the ring are replaced outside the timing, so every frame
            // runs with the same crowd.
            state.PauseTiming();
            while (screen.get_enemies().size() < wanted) screen.spawn_enemy();
            state.ResumeTiming();
            screen.update(input, audio, 16);
            graphics.clear();
            screen.draw(graphics, 1.0f);
            SDL_RenderFlush(graphics.sdl_renderer());
        }
        state.counters["enemies"] = static_cast<double>(screen.get_enemies().size());
    }
    SDL_Quit();
}
BENCHMARK(BM_ArenaFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
