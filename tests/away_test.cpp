// The player going away (the window hidden or minimised, the page hidden) and coming back, with
// the real title and arena in the real loop on the game's own clock: a playing arena comes back
// in its pause, looking and sounding as a pause by Start does; the title, a paused arena and a
// knocked-out one come back exactly as they were left, picture and all.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "clocked_game.h"
#include "game_screen.h"
#include "harness.h"
#include "key_event.h"
#include "title_screen.h"

namespace {

using State = GameScreen::State;

constexpr unsigned int kFrameMs = 16;
constexpr unsigned int kAwayMs = 8000;

class AwayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A copy rather than a link, which Windows grants only to administrators.
        std::filesystem::copy(harness::built_content(), scratch.content());
        clocked = std::make_unique<harness::ClockedGame>(new TitleScreen(), [] { return 2024u; });
    }
    void TearDown() override { clocked.reset(); }

    Game& game() { return clocked->game; }
    const TitleScreen* title() { return dynamic_cast<const TitleScreen*>(game().get_screen()); }

public:
    const GameScreen* arena() { return dynamic_cast<const GameScreen*>(game().get_screen()); }
    void frames(int count, unsigned int ms = kFrameMs) {
        for (int i = 0; i < count; ++i) ASSERT_NE(clocked->update(ms), Game::Frame::Over);
    }
    void tap(SDL_Scancode key) {
        harness::push_key(key, true);
        frames(1);
        harness::push_key(key, false);
    }
    // From the title into the arena's first frames of play.
    void enter_arena() {
        frames(2);
        tap(SDL_SCANCODE_RETURN);
        for (int i = 0; i < 200 && !arena(); ++i) frames(1);
        ASSERT_NE(arena(), nullptr);
        frames(2);
        ASSERT_EQ(arena()->get_state(), State::Playing);
    }

protected:
    // The desktop's way, unmapped: a frame sees the window go, then the loop waits until it is back.
    void go_away_and_back() {
        harness::push_window(SDL_WINDOWEVENT_HIDDEN);
        harness::push_window(SDL_WINDOWEVENT_MINIMIZED);
        ASSERT_EQ(clocked->update(kFrameMs), Game::Frame::Away);
        away_volume = Mix_VolumeMusic(-1);
        music_paused_while_away = Mix_PausedMusic();
        harness::push_window(SDL_WINDOWEVENT_RESTORED);
        harness::push_window(SDL_WINDOWEVENT_SHOWN);
        ASSERT_EQ(clocked->update(kAwayMs), Game::Frame::Kept);
    }

    // The picture of the current frame, drawn by the game, as 0xRRGGBBAA.
    std::vector<uint32_t> picture() {
        game().draw();
        SDL_Renderer* renderer = game().get_graphics()->sdl_renderer();
        std::vector<uint32_t> pixels(1280 * 720);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, pixels.data(), 1280 * 4), 0)
            << SDL_GetError();
        return pixels;
    }

    harness::ScratchDir scratch;
    std::unique_ptr<harness::ClockedGame> clocked;
    int away_volume = -1;
    int music_paused_while_away = -1;
};

// What a screen holds that a player could see change.
struct ArenaFacts {
    State state;
    int32_t state_time, lives;
    float play_time, spawn_timer, x, y;
    std::size_t enemies;
    bool operator==(const ArenaFacts&) const = default;
    friend void PrintTo(const ArenaFacts& f, std::ostream* out) {
        *out << "state " << static_cast<int>(f.state) << " for " << f.state_time << " ms, " << f.lives
             << " lives, clock " << f.play_time << " s, spawn timer " << f.spawn_timer << " s, player at ("
             << f.x << ", " << f.y << "), " << f.enemies << " enemies";
    }
};

ArenaFacts facts(const GameScreen& arena) {
    const vec2 pos = arena.get_player().pos;
    return {arena.get_state(),      arena.get_state_time(),  arena.get_lives(), arena.get_play_time(),
            arena.get_spawn_timer(), pos.x, pos.y, arena.get_enemies().size()};
}

TEST_F(AwayTest, APlayingArenaComesBackInThePauseAStartPressWouldGive) {
    enter_arena();
    // Steering left while the window goes, and still when it comes back.
    harness::push_key(SDL_SCANCODE_LEFT, true);
    frames(20);
    const ArenaFacts before = facts(*arena());
    ASSERT_EQ(before.lives, GameScreen::kLives);

    go_away_and_back();
    EXPECT_EQ(music_paused_while_away, 1) << "no music while away";
    EXPECT_EQ(away_volume, GameScreen::kPausedVolume * 128 / 10);
    EXPECT_EQ(Mix_PausedMusic(), 0) << "and it plays on at the pause's volume";
    EXPECT_EQ(Mix_VolumeMusic(-1), GameScreen::kPausedVolume * 128 / 10);

    ArenaFacts expected = before;
    expected.state = State::Paused;
    expected.state_time = 0;
    EXPECT_EQ(facts(*arena()), expected) << "the clock, the spawns, the lives and the player stood still";
    const std::vector<uint32_t> back = picture();

    // Start resumes, and Start again pauses where the return left it: both frames last 0 ms, so
    // nothing moves between them and the two pauses can be compared pixel for pixel.
    harness::push_key(SDL_SCANCODE_RETURN, true);
    ASSERT_EQ(clocked->update(0), Game::Frame::Kept);
    EXPECT_EQ(arena()->get_state(), State::Playing) << "the player resumes with Start";
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    harness::push_key(SDL_SCANCODE_RETURN, false);
    harness::push_key(SDL_SCANCODE_RETURN, true);
    ASSERT_EQ(clocked->update(0), Game::Frame::Kept);
    harness::push_key(SDL_SCANCODE_RETURN, false);
    harness::push_key(SDL_SCANCODE_LEFT, false);
    EXPECT_EQ(facts(*arena()), expected);
    EXPECT_EQ(Mix_VolumeMusic(-1), GameScreen::kPausedVolume * 128 / 10);
    EXPECT_TRUE(picture() == back) << "the pause by Start looks the same";
}

TEST_F(AwayTest, TheTitleAPausedArenaAndAKnockedOutOneComeBackAsTheyWere) {
    const struct {
        const char* where;
        std::function<void(AwayTest&)> reach;
    } cases[] = {
        {"the title", [](AwayTest& t) { t.frames(90); }},
        {"a paused arena",
         [](AwayTest& t) {
             t.enter_arena();
             t.frames(30);
             t.tap(SDL_SCANCODE_RETURN);
             t.frames(10);
         }},
        {"a knocked-out arena",
         [](AwayTest& t) {
             t.enter_arena();
             // Three seconds of push carry the player out of the ring.
             harness::push_key(SDL_SCANCODE_LEFT, true);
             t.frames(180);
             harness::push_key(SDL_SCANCODE_LEFT, false);
             t.frames(10);
             ASSERT_EQ(t.arena()->get_state(), State::Dead);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        clocked.reset();
        clocked = std::make_unique<harness::ClockedGame>(new TitleScreen(), [] { return 2024u; });
        c.reach(*this);
        const std::vector<uint32_t> before = picture();
        const std::string music = game().get_audio()->current_music();
        const int volume = Mix_VolumeMusic(-1);
        if (const TitleScreen* screen = title()) {
            const int32_t title_time = screen->get_title_time(), blink = screen->get_blink_time();
            go_away_and_back();
            ASSERT_EQ(title(), screen);
            EXPECT_FALSE(screen->is_starting()) << "the title never starts a game";
            EXPECT_EQ(screen->get_title_time(), title_time);
            EXPECT_EQ(screen->get_blink_time(), blink);
        } else {
            ASSERT_NE(arena(), nullptr);
            const ArenaFacts was = facts(*arena());
            ASSERT_NE(was.state, State::Playing);
            go_away_and_back();
            EXPECT_EQ(facts(*arena()), was);
        }
        EXPECT_EQ(music_paused_while_away, 1);
        EXPECT_EQ(Mix_PausedMusic(), 0);
        EXPECT_EQ(game().get_audio()->current_music(), music);
        EXPECT_EQ(Mix_VolumeMusic(-1), volume);
        EXPECT_TRUE(picture() == before) << "the stars, the counters and the tint stood still";
    }
}

TEST_F(AwayTest, AStallOfOverASecondIsThePlayerAwayAndMovesNoStar) {
    // Nobody played through a frame of seconds (a stopped machine, a debugger): its time is not
    // play time, and a playing arena comes back paused, as from being away. Moving the stars
    // through it once folded them behind the viewer into a bright box around the centre.
    enter_arena();
    harness::push_key(SDL_SCANCODE_LEFT, true);
    frames(20);
    const ArenaFacts before = facts(*arena());
    harness::push_key(SDL_SCANCODE_RETURN, true);  // a press made during the stall is not seen
    ASSERT_EQ(clocked->update(1001), Game::Frame::Kept);
    ArenaFacts expected = before;
    expected.state = State::Paused;
    expected.state_time = 0;
    EXPECT_EQ(facts(*arena()), expected) << "paused, with the clock, the spawns and the player where they were";
    EXPECT_EQ(Mix_VolumeMusic(-1), GameScreen::kPausedVolume * 128 / 10);
    harness::push_key(SDL_SCANCODE_RETURN, false);
    harness::push_key(SDL_SCANCODE_LEFT, false);

    // Paused, the stars still fly; a stall of 5 s leaves them, and the whole picture, as they were.
    frames(10);
    const std::vector<uint32_t> paused = picture();
    ASSERT_EQ(clocked->update(5000), Game::Frame::Kept);
    EXPECT_TRUE(picture() == paused);
    frames(1);
    EXPECT_FALSE(picture() == paused) << "then they fly on";

    // A second exactly is not yet a stall: it is played, as 60 ticks.
    tap(SDL_SCANCODE_RETURN);
    ASSERT_EQ(arena()->get_state(), State::Playing);
    const float clock = arena()->get_play_time();
    ASSERT_EQ(clocked->update(1000), Game::Frame::Kept);
    EXPECT_EQ(game().frame_updates().size(), 60u);
    EXPECT_NEAR(arena()->get_play_time(), clock + 1.0f, 1e-4f);
}

TEST_F(AwayTest, ANewArenasLongFirstFramesAreItsLoadingNotAStall) {
    // The first frame's time holds the arena's making and loading, the second's its first drawing:
    // a slow disk or graphics card must not start the game paused. Nor is that time played.
    frames(2);
    tap(SDL_SCANCODE_RETURN);
    Game::Frame frame = Game::Frame::Kept;
    for (int i = 0; i < 200 && frame != Game::Frame::HandedOver; ++i) frame = clocked->update(kFrameMs);
    ASSERT_EQ(frame, Game::Frame::HandedOver);
    ASSERT_EQ(clocked->update(3000), Game::Frame::Kept);
    ASSERT_EQ(clocked->update(3000), Game::Frame::Kept);
    ASSERT_NE(arena(), nullptr);
    EXPECT_EQ(arena()->get_state(), State::Playing);
    EXPECT_EQ(arena()->get_play_time(), 0.0f);
    frames(1);
    EXPECT_EQ(arena()->get_play_time(), 0.016f);
    // Later, a stall is one.
    ASSERT_EQ(clocked->update(3000), Game::Frame::Kept);
    EXPECT_EQ(arena()->get_state(), State::Paused);
}

}  // namespace
