#pragma once
// Drives a screen as the main loop does, headless: a real Input fed through SDL's event queue and
// a real mixer on the dummy driver. Every sample is a long silent WAV, so a channel still playing
// it after a frame shows that the frame played it.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <memory>
#include <string>
#include <string_view>

#include "audio.h"
#include "content.h"
#include "harness.h"
#include "input.h"
#include "key_event.h"
#include "screen.h"

namespace harness {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories("content");
        for (const Content::File& file : Content::kFiles) {
            if (file.kind == Content::Kind::Sample) write_wav(std::string(file.name), 2000);
        }
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio = std::make_unique<Audio>(Audio::Config{});
        Mix_AllocateChannels(32);
    }
    void TearDown() override {
        audio.reset();
        SDL_Quit();
    }

    void press(SDL_Scancode code) { push_key(code, true); }
    void release(SDL_Scancode code) { push_key(code, false); }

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
        for (const std::string_view name : Content::kHitVariantFiles) count += playing(std::string(name));
        return count;
    }

    harness::ScratchDir scratch;
    std::unique_ptr<Audio> audio;
    Input input;
};

}  // namespace harness
