#pragma once
// The game's only route to sound: the mixer device, one music track at a time with a fade at
// every start and stop, and one-shot samples. Files are named relative to the content folder,
// loaded once on first use and kept until the Audio is destroyed; a file that fails is reported
// once. Without a usable sound device the game plays on in silence, said once, at the start.

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <map>
#include <string>

class Audio {
public:
    struct Config {
        int32_t frequency = 22050;
        int32_t channels = 2;
        int32_t chunk_size = 1024;
        uint16_t format = AUDIO_S16LSB;
        int32_t fade_ms = 500;
        // The folder the sound names are taken from, with its trailing slash.
        std::string content_folder = "content/";
    };

    explicit Audio(const Config& config);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    Mix_Music* load_music(const std::string& name);
    // Starts the track with a fade-in unless it is already the current one.
    void play_music(const std::string& name, bool loop);
    void stop_music();
    // level in tenths of full volume, 0 to 10.
    void music_volume(int level);
    bool music_playing() const;

    Mix_Chunk* load_chunk(const std::string& name);
    void play_sample(const std::string& name);
    // Plays one of name's variants 0 to count - 1, the number going before the extension.
    // A count below 1 plays nothing.
    void play_random_sample(std::string name, int count);
    // A uniform draw from 0 to count - 1 (count at least 1) by a freshly seeded generator.
    static int random_variant(int count);
    // name with the variant's digits put before the last full stop, or at the end without one.
    static std::string variant_name(std::string name, int variant);
    void stop_samples();

    // Holds the music and every sample where they are while the player is away, and lets them go on.
    void pause_all();
    void resume_all();

    const std::string& current_music() const { return current_track; }

private:
    Config config;
    bool device_open = false;
    std::map<std::string, Mix_Chunk*> samples;
    std::map<std::string, Mix_Music*> musics;
    std::string current_track;
};
