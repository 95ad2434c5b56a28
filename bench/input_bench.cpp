// Start-up cost of the built-in controller list: every mapping string for this platform goes
// through SDL's parser before the first frame, so its length shows up in the time to the title.

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include "input.h"

namespace {

void set_counters(benchmark::State& state) {
    state.counters["mappings"] = static_cast<double>(Input::kGamepadDB.size());
}

// Input::init alone on a freshly started controller subsystem: the mappings, then opening devices.
void BM_InputInit(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_Init(SDL_INIT_EVENTS);
    for (auto _ : state) {
        state.PauseTiming();
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        Input input;
        state.ResumeTiming();
        input.init();
        state.PauseTiming();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        state.ResumeTiming();
    }
    set_counters(state);
    SDL_Quit();
}
BENCHMARK(BM_InputInit)->Unit(benchmark::kMillisecond);

// The same with starting the controller subsystem itself, for scale against the list.
void BM_ControllerStartup(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_Init(SDL_INIT_EVENTS);
    for (auto _ : state) {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        Input input;
        input.init();
        state.PauseTiming();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        state.ResumeTiming();
    }
    set_counters(state);
    SDL_Quit();
}
BENCHMARK(BM_ControllerStartup)->Unit(benchmark::kMillisecond);

// The controller subsystem without the list, the baseline the two above add to.
void BM_ControllerStartupWithoutList(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_Init(SDL_INIT_EVENTS);
    for (auto _ : state) {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        state.PauseTiming();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        state.ResumeTiming();
    }
    SDL_Quit();
}
BENCHMARK(BM_ControllerStartupWithoutList)->Unit(benchmark::kMillisecond);

}  // namespace
