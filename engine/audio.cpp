#include "audio.h"

#include <cstdio>
#include <random>
#include <utility>

Audio::Audio(const Config& cfg) : config(cfg) {
    device_open = Mix_OpenAudio(config.frequency, config.format, config.channels, config.chunk_size) == 0;
    if (!device_open) std::fprintf(stderr, "No usable sound device (%s): the game runs without sound.\n", SDL_GetError());
}

// The mixer's channel calls read its channel table, which exists only while a device is open: after
// an earlier device closed, the mixer keeps its channel count but not the table. An Audio whose
// device would not open leaves them alone.
Audio::~Audio() {
    if (!device_open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : samples) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    for (auto& [path, music] : musics) {
        if (music) Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
}

Mix_Music* Audio::load_music(const std::string& name) {
    const std::string path = config.content_folder + name;
    if (auto found = musics.find(path); found != musics.end()) return found->second;
    // Without a device the missing sound was said once, when the mixer would not open.
    if (!device_open) return nullptr;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) std::fprintf(stderr, "Couldn't load music %s: %s\n", path.c_str(), SDL_GetError());
    musics.emplace(path, music);
    return music;
}

void Audio::play_music(const std::string& name, bool loop) {
    if (name == current_track) return;
    Mix_FadeInMusic(load_music(name), loop ? -1 : 0, config.fade_ms);
    current_track = name;
}

void Audio::stop_music() {
    Mix_FadeOutMusic(config.fade_ms);
    current_track.clear();
}

void Audio::music_volume(int level) { Mix_VolumeMusic(level * 128 / 10); }

bool Audio::music_playing() const { return Mix_PlayingMusic() == 1; }

Mix_Chunk* Audio::load_chunk(const std::string& name) {
    const std::string path = config.content_folder + name;
    if (auto found = samples.find(path); found != samples.end()) return found->second;
    if (!device_open) return nullptr;
    // The game closes the stream itself: the mixer, asked to, leaves open one it cannot decode. A
    // file that would not open is handed on as it is: the mixer refuses the null stream and its
    // reason is the one reported.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    if (file) SDL_RWclose(file);
    if (!chunk) std::fprintf(stderr, "Couldn't load sample %s: %s\n", path.c_str(), SDL_GetError());
    samples.emplace(path, chunk);
    return chunk;
}

void Audio::play_sample(const std::string& name) { Mix_PlayChannelTimed(-1, load_chunk(name), 0, -1); }

int Audio::random_variant(int count) {
    // A fresh generator every time: no sequence carries over from one sound to the next.
    std::random_device device;
    std::mt19937 rng(device());
    return std::uniform_int_distribution<int>(0, count - 1)(rng);
}

std::string Audio::variant_name(std::string name, int variant) {
    const std::size_t dot = name.rfind('.');
    name.insert(dot == std::string::npos ? name.size() : dot, std::to_string(variant));
    return name;
}

void Audio::play_random_sample(std::string name, int count) {
    if (count < 1) return;
    play_sample(variant_name(std::move(name), random_variant(count)));
}

void Audio::stop_samples() {
    if (device_open) Mix_HaltChannel(-1);
}

void Audio::pause_all() {
    if (!device_open) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void Audio::resume_all() {
    if (!device_open) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}
