// The music half of Audio on a real mixer (SDL's dummy driver plays silently in real time): the
// cache and its one message per missing track, starting, keeping and stopping a track, volume.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <memory>
#include <string>

#include "audio.h"
#include "file_names.h"
#include "harness.h"
#include "music_fade.h"

namespace {

class Music : public ::testing::Test {
protected:
    void SetUp() override {
        harness::write_wav("loop.wav", 5000);
        harness::write_wav("other.wav", 1000);
        harness::write_wav("short.wav", 100);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Audio::Config config;
        config.fade_ms = 100;  // short fades keep the waits short
        audio = std::make_unique<Audio>(config);
    }
    void TearDown() override {
        audio.reset();
        SDL_Quit();
    }

    harness::ScratchDir scratch;
    std::unique_ptr<Audio> audio;
};

TEST_F(Music, MissingTrackIsReportedOnceAndNeverRetried) {
    // The mixer's own reason for this path, as the message must quote it.
    ASSERT_EQ(Mix_LoadMUS("content/absent.ogg"), nullptr);
    const std::string reason = SDL_GetError();
    ASSERT_FALSE(reason.empty());

    harness::StderrCapture errors;
    EXPECT_EQ(audio->load_music("absent.ogg"), nullptr);
    EXPECT_EQ(audio->load_music("absent.ogg"), nullptr);
    audio->play_music("absent.ogg", true);
    EXPECT_EQ(audio->current_music(), "absent.ogg") << "a failed track still becomes the current name";
    EXPECT_FALSE(audio->music_playing());
    // The file turning up later changes nothing: the failure is remembered.
    harness::write_wav("absent.ogg", 100);
    EXPECT_EQ(audio->load_music("absent.ogg"), nullptr);
    EXPECT_EQ(errors.text(), "Couldn't load music content/absent.ogg: " + reason + "\n");
}

TEST_F(Music, EachFileIsLoadedOnceUnderItsExactName) {
    harness::StderrCapture errors;
    Mix_Music* first = audio->load_music("loop.wav");
    ASSERT_NE(first, nullptr) << SDL_GetError();
    EXPECT_EQ(audio->load_music("loop.wav"), first);
    EXPECT_NE(audio->load_music("other.wav"), first);
    // Names differing only in case are different files where the file system keeps case, and
    // one file, loaded under its own name, where it does not.
    Mix_Music* other_case = audio->load_music("LOOP.wav");
    const std::string text = errors.text();
    if (harness::kNamesIgnoreCase) {
        EXPECT_NE(other_case, nullptr);
        EXPECT_NE(other_case, first);
        EXPECT_EQ(text, "");
    } else {
        EXPECT_EQ(other_case, nullptr);
        EXPECT_EQ(text.rfind("Couldn't load music content/LOOP.wav: ", 0), 0u) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line only";
    }
}

TEST_F(Music, PlayingTheCurrentTrackAgainChangesNothing) {
    EXPECT_FALSE(audio->music_playing());
    audio->play_music("loop.wav", true);
    EXPECT_TRUE(audio->music_playing());
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    ASSERT_TRUE(harness::fade_settles());

    // A restart would put the 5 s track back to its start; the loop flag of the second call is
    // not looked at either.
    Mix_Music* track = audio->load_music("loop.wav");
    const double before = Mix_GetMusicPosition(track);
    ASSERT_GT(before, 0.05);
    audio->play_music("loop.wav", false);
    EXPECT_GE(Mix_GetMusicPosition(track), before) << "restarted";
    EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);
    EXPECT_TRUE(audio->music_playing());
    EXPECT_EQ(audio->current_music(), "loop.wav");

    // Another track takes its place with a fade-in.
    audio->play_music("other.wav", true);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    EXPECT_EQ(audio->current_music(), "other.wav");
}

TEST_F(Music, StopThenPlayStartsTheTrackAgain) {
    audio->play_music("loop.wav", true);
    ASSERT_TRUE(harness::fade_settles());

    audio->stop_music();
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    EXPECT_EQ(audio->current_music(), "");
    ASSERT_TRUE(harness::fade_settles());
    EXPECT_FALSE(audio->music_playing());

    audio->play_music("loop.wav", true);
    EXPECT_TRUE(audio->music_playing());
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    EXPECT_LT(Mix_GetMusicPosition(audio->load_music("loop.wav")), 0.05) << "from its start";
    EXPECT_EQ(audio->current_music(), "loop.wav");

    // Stopping with nothing current, and playing the empty name then, start nothing.
    audio->stop_music();
    ASSERT_TRUE(harness::fade_settles());
    audio->play_music("", true);
    EXPECT_FALSE(audio->music_playing());
}

// Counts the bytes the mixer has produced, so a test can wait for an amount of played sound
// rather than of wall-clock time.
std::atomic<long> mixed_bytes{0};
void count_mixed(void*, Uint8*, int len) { mixed_bytes += len; }

TEST_F(Music, LoopFlagRepeatsOrPlaysOnce) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    const long bytes_per_ms = static_cast<long>(frequency) * channels * SDL_AUDIO_BITSIZE(format) / 8 / 1000;
    Mix_SetPostMix(count_mixed, nullptr);
    auto play_for = [&](long ms) {
        const long until = mixed_bytes + ms * bytes_per_ms;
        for (int waited = 0; waited < 5000 && mixed_bytes < until; waited += 10) SDL_Delay(10);
        return mixed_bytes >= until;
    };

    // A 100 ms track: after 400 ms of sound it is over when played once, and still going looped.
    audio->play_music("short.wav", false);
    ASSERT_TRUE(play_for(400));
    EXPECT_FALSE(audio->music_playing());

    audio->stop_music();
    audio->play_music("short.wav", true);
    ASSERT_TRUE(play_for(400));
    EXPECT_TRUE(audio->music_playing());
    Mix_SetPostMix(nullptr, nullptr);
}

TEST_F(Music, VolumeInTenthsTruncated) {
    struct Case {
        int level, volume;
    };
    for (const Case c : {Case{10, 128}, Case{3, 38}, Case{0, 0}, Case{7, 89}, Case{1, 12}, Case{5, 64}}) {
        audio->music_volume(c.level);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.volume) << "level " << c.level;
    }
}

}  // namespace
