// Sound samples through the real mixer on SDL's dummy audio driver: each file read once, a file
// that will not load reported once and then silent, and the numbered variants picked at random.

#include <SDL2/SDL_mixer.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "audio.h"
#include "file_names.h"
#include "harness.h"

namespace {

// Long enough to be still playing when a test looks at the channels.
constexpr int kLongMs = 3000;

void write_junk(const std::string& name) {
    std::filesystem::create_directories("content");
    std::ofstream("content/" + name, std::ios::binary) << "this is no sound";
}

class SampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<harness::ScratchDir>();
        std::filesystem::create_directories("content");
        audio = std::make_unique<Audio>(Audio::Config{});
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "mixer device not open: " << SDL_GetError();
    }
    void TearDown() override {
        audio.reset();
        SDL_Quit();
        scratch.reset();
    }

    std::unique_ptr<harness::ScratchDir> scratch;
    std::unique_ptr<Audio> audio;
};

TEST_F(SampleTest, SampleIsReadOnceAndPlayedFromTheCache) {
    harness::write_wav("dash.wav", kLongMs);
    harness::StderrCapture err;
    audio->play_sample("dash.wav");
    EXPECT_EQ(Mix_Playing(-1), 1);
    Mix_Chunk* chunk = audio->load_chunk("dash.wav");
    ASSERT_NE(chunk, nullptr);

    // With the file gone the sample still plays: it is never read again.
    std::filesystem::remove("content/dash.wav");
    audio->play_sample("dash.wav");
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(audio->load_chunk("dash.wav"), chunk);
    EXPECT_EQ(err.text(), "");
}

TEST_F(SampleTest, NamesDifferingInCaseAreDifferentSamples) {
    harness::write_wav("hit0.wav", 1000);
    harness::write_wav("HIT0.wav", 2000);
    Mix_Chunk* lower = audio->load_chunk("hit0.wav");
    Mix_Chunk* upper = audio->load_chunk("HIT0.wav");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_NE(lower, upper) << "each name is loaded under its own";
    // Two files where names keep their case; where they do not, the second write replaced the
    // first and both names read that one file.
    EXPECT_EQ(upper->alen, (harness::kNamesIgnoreCase ? 1 : 2) * lower->alen);
}

TEST_F(SampleTest, MissingSampleIsReportedOnceAndNeverRetried) {
    harness::StderrCapture err;
    EXPECT_EQ(audio->load_chunk("missing.wav"), nullptr);
    const std::string reason = SDL_GetError();
    EXPECT_FALSE(reason.empty());
    audio->play_sample("missing.wav");
    audio->play_sample("missing.wav");
    EXPECT_EQ(Mix_Playing(-1), 0);

    // The failure stands even once the file turns up.
    harness::write_wav("missing.wav", kLongMs);
    audio->play_sample("missing.wav");
    EXPECT_EQ(audio->load_chunk("missing.wav"), nullptr);
    EXPECT_EQ(Mix_Playing(-1), 0);

    // Other samples play on.
    harness::write_wav("dead.wav", kLongMs);
    audio->play_sample("dead.wav");
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(err.text(), "Couldn't load sample content/missing.wav: " + reason + "\n");
}

TEST_F(SampleTest, UndecodableSampleIsReportedOnceOnFirstPlay) {
    write_junk("dizzy.wav");
    harness::StderrCapture err;
    for (int i = 0; i < 3; ++i) audio->play_sample("dizzy.wav");
    EXPECT_EQ(Mix_Playing(-1), 0);
    const std::string text = err.text();
    const std::string head = "Couldn't load sample content/dizzy.wav: ";
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    // The reason is the mixer's own: one with MOD decoders (Debian's) names why they refused the
    // file; one with only WAV and Ogg Vorbis (the Windows build's) gives none.
    if (Mix_HasMusicDecoder("MOD")) {
        EXPECT_GT(text.size(), head.size() + 1) << "no reason given";
    } else {
        EXPECT_EQ(text, head + "\n");
    }
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
}

TEST_F(SampleTest, BusyChannelsDropTheNewSampleSilently) {
    harness::write_wav("long.wav", kLongMs);
    harness::write_wav("short.wav", 500);
    const int channels = Mix_AllocateChannels(-1);
    ASSERT_GT(channels, 0);
    harness::StderrCapture err;
    for (int i = 0; i < channels; ++i) audio->play_sample("long.wav");
    audio->play_sample("short.wav");
    EXPECT_EQ(Mix_Playing(-1), channels);
    Mix_Chunk* long_chunk = audio->load_chunk("long.wav");
    for (int c = 0; c < channels; ++c) EXPECT_EQ(Mix_GetChunk(c), long_chunk) << "channel " << c;
    EXPECT_EQ(err.text(), "");
}

TEST_F(SampleTest, StopSamplesSilencesEveryChannel) {
    harness::write_wav("letsgo.wav", kLongMs);
    audio->play_sample("letsgo.wav");
    audio->play_sample("letsgo.wav");
    ASSERT_EQ(Mix_Playing(-1), 2);
    audio->stop_samples();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SampleTest, CountOfOneAlwaysPlaysVariantZero) {
    harness::write_wav("hit0.wav", kLongMs);
    harness::StderrCapture err;
    for (int i = 0; i < 6; ++i) audio->play_random_sample("hit.wav", 1);
    EXPECT_EQ(Mix_Playing(-1), 6);
    EXPECT_EQ(err.text(), "");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Audio::random_variant(1), 0);
}

TEST_F(SampleTest, TwelveVariantsGoUpToTwoDigitsAndEachMissingOneIsReportedOnce) {
    // No variant exists, so every one drawn is reported the first time and never again. In 300
    // draws each of the twelve turns up with near certainty (a miss is about 5 in 10^11).
    harness::StderrCapture err;
    for (int i = 0; i < 300; ++i) audio->play_random_sample("hit.wav", 12);
    const std::string text = err.text();
    const std::regex line("Couldn't load sample content/hit([0-9]+)\\.wav: [^\n]+\n");
    std::multiset<int> reported;
    std::size_t covered = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ(it->position(), std::ptrdiff_t(covered)) << "unexpected output before " << it->str();
        covered = std::size_t(it->position() + it->length());
        reported.insert(std::stoi((*it)[1]));
    }
    EXPECT_EQ(covered, text.size()) << text;
    EXPECT_EQ(reported, (std::multiset<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// After a device has been opened and closed, the mixer keeps its channel count but frees its
// channel table: an Audio whose own device would not open must leave the channels alone.
TEST_F(SampleTest, ADeviceThatWouldNotOpenAfterAnEarlierOneTouchesNoChannel) {
    audio.reset();  // the fixture's device, opened and closed
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    const std::string kept = driver ? driver : "";
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        harness::StderrCapture err;
        Audio silent{Audio::Config{}};
        silent.play_sample("dash.wav");
        silent.pause_all();
        silent.resume_all();
        silent.stop_samples();
        EXPECT_NE(err.text().find("No usable sound device"), std::string::npos) << err.text();
    }
    SDL_setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
}

TEST(SampleVariants, DrawStaysWithinTheCount) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        const int k = Audio::random_variant(12);
        ASSERT_GE(k, 0);
        ASSERT_LE(k, 11);
        seen.insert(k);
    }
    // Two-digit variants are drawn too (a miss in 300 draws is about 1 in 10^23).
    EXPECT_TRUE(seen.count(10) || seen.count(11));
}

TEST(SampleVariants, NumberGoesBeforeTheLastFullStop) {
    const struct {
        const char* name;
        int variant;
        const char* expected;
    } cases[] = {
        {"hit.wav", 0, "hit0.wav"},       {"hit.wav", 8, "hit8.wav"},     {"hit.wav", 11, "hit11.wav"},
        {"hit.big.wav", 3, "hit.big3.wav"}, {"a.b.c", 12, "a.b12.c"},     {"hit", 7, "hit7"},
        {".wav", 2, "2.wav"},             {"hit.", 5, "hit5."},
    };
    for (const auto& c : cases) EXPECT_EQ(Audio::variant_name(c.name, c.variant), c.expected) << c.name << " " << c.variant;
}

TEST_F(SampleTest, NameWithSeveralFullStopsPlaysItsVariant) {
    harness::write_wav("boom.big0.wav", kLongMs);
    harness::StderrCapture err;
    audio->play_random_sample("boom.big.wav", 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(err.text(), "");
}

TEST_F(SampleTest, CountBelowOnePlaysNothing) {
    // Every name a careless draw could make is there to be played.
    for (const char* name : {"hit.wav", "hit0.wav", "hit-1.wav", "hit-5.wav"}) harness::write_wav(name, kLongMs);
    harness::StderrCapture err;
    for (int count : {0, -1, -5}) audio->play_random_sample("hit.wav", count);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(err.text(), "");
}

}  // namespace
