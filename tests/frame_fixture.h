#pragma once
// Drives a screen as the main loop does, headless: a real Input fed through SDL's event queue and
// a real mixer on the dummy driver. Every sample is a long silent WAV, so a channel still playing
// it after a frame shows that the frame played it.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <memory>
#include <string>

#include "audio.h"
#include "harness.h"
#include "input.h"
#include "key_event.h"
#include "screen.h"

namespace harness {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories("content");
        for (const char* name : {"dash.wav", "dead.wav", "dizzy.wav", "letsgo.wav"}) write_wav(name, 2000);
        for (int i = 0; i < 9; ++i) write_wav("hit" + std::to_string(i) + ".wav", 2000);
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio = std::make_unique<Audio>(Audio::Config{});
        Mix_AllocateChannels(32);
    }
    void TearDown() override {
        audio.reset();
        SDL_Quit();
    }

    void press(SDL_Scancode code) { push(key_down(code)); }
    void release(SDL_Scancode code) { push(key_up(code)); }
    static void push(SDL_Event e) { SDL_PushEvent(&e); }

    // One main-loop step: the events so far, then the update. Channels are silenced first so
    // what plays afterwards was played by this frame.
    bool frame(Screen& screen, unsigned int ms) {
        Mix_HaltChannel(-1);
        input.process();
        return screen.update(input, *audio, ms);
    }

    int playing(const std::string& name) {
        Mix_Chunk* chunk = audio->load_chunk(name);
        int count = 0;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) ++count;
        return count;
    }
    int hits() {
        int count = 0;
        for (int i = 0; i < 9; ++i) count += playing("hit" + std::to_string(i) + ".wav");
        return count;
    }

    harness::ScratchDir scratch;
    std::unique_ptr<Audio> audio;
    Input input;
};

}  // namespace harness
