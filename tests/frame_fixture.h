#pragma once
// Drives a screen as the main loop does, headless: a real Input fed through SDL's event queue and
// a real mixer on the dummy driver. Every sample is a long silent WAV, so a channel still playing
// it after a frame shows that the frame played it.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio.h"
#include "harness.h"
#include "input.h"
#include "screen.h"

namespace harness {

// Two seconds of silence, 16-bit mono at the mixer's rate.
inline void write_silent_wav(const std::string& name) {
    const uint32_t rate = 22050, frames = rate * 2, data = frames * 2;
    std::ofstream out("content/" + name, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4); u32(36 + data); out.write("WAVEfmt ", 8);
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4); u32(data);
    std::vector<char> zeros(data, 0);
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

inline SDL_Event key_event(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories("content");
        for (const char* name : {"dash.wav", "dead.wav", "dizzy.wav", "letsgo.wav"}) write_silent_wav(name);
        for (int i = 0; i < 9; ++i) write_silent_wav("hit" + std::to_string(i) + ".wav");
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio = std::make_unique<Audio>(Audio::Config{});
        Mix_AllocateChannels(32);
    }
    void TearDown() override {
        audio.reset();
        SDL_Quit();
    }

    void press(SDL_Scancode code) { push(key_event(SDL_KEYDOWN, code)); }
    void release(SDL_Scancode code) { push(key_event(SDL_KEYUP, code)); }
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
