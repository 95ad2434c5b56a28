// The same game on every display: the real main loop fed the whole-millisecond steps of a steady
// display of 30 to 240 Hz plays what a 60 Hz display plays. Four measures of the arena, each
// against its 60 Hz value: how far one second of push carries the player from rest, how far one
// charge carries it, how far a Pawn travels in the second after its shove, and the clock after a
// minute. A long frame is played as that many frames of the 60 Hz game. And each display's
// pictures show the game at their own moments: a moving body moves on every picture, evenly,
// what stands still stands still, and what jumps is drawn at its new place at once.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <ostream>
#include <vector>

#include "clocked_game.h"
#include "game_screen.h"
#include "key_event.h"
#include "pawn.h"
#include "title_screen.h"

// A body's place read as numbers in a failure; found by the place's own namespace.
static void PrintTo(const vec2& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }

namespace {

// An arena seeded alike on the real loop at one display rate. Every enemy the spawner sends is
// taken away again, so only the bodies a measure puts in play move.
class Arena {
public:
    explicit Arena(double hz) : clock(hz), arena(new GameScreen(kSeed)), game(arena, [] { return kSeed; }) {}

    // Steps the display for ms milliseconds of its own time, taking away the enemies but keep;
    // with every_enemy, leaving them all.
    void play(unsigned int ms, const Entity* keep = nullptr, bool every_enemy = false) {
        for (unsigned int shown = 0; shown < ms;) {
            const unsigned int step = clock.next();
            shown += step;
            ASSERT_EQ(game.update(step), Game::Frame::Kept);
            if (every_enemy) continue;
            std::erase_if(arena->get_enemies(), [keep](const auto& enemy) { return enemy.get() != keep; });
        }
    }

    // One refresh of the display with the enemies taken away as play takes them; the picture's
    // moment, as the loop hands it to the drawing.
    float refresh(bool every_enemy = false) {
        [&] { ASSERT_EQ(game.update(clock.next()), Game::Frame::Kept); }();
        if (!every_enemy) arena->get_enemies().clear();
        return game.game.picture_alpha();
    }

    // Where the player and every enemy are drawn on a picture at alpha.
    std::vector<vec2> drawn_bodies(float alpha) const {
        std::vector<vec2> at{arena->get_player().drawn_pos(alpha)};
        for (const auto& enemy : arena->get_enemies()) at.push_back(enemy->drawn_pos(alpha));
        return at;
    }

    static constexpr uint32_t kSeed = 23;
    harness::DisplayClock clock;
    GameScreen* arena;  // owned by the game
    harness::ClockedGame game;
};

float length(vec2 v) { return std::hypot(v.x, v.y); }

struct Measures {
    float push, charge, dash, clock;
};

Measures measure(unsigned int hz) {
    Measures m{};
    {
        Arena a(hz);
        harness::push_key(SDL_SCANCODE_RIGHT, true);
        a.play(1000);
        m.push = length(a.arena->get_player().pos);
    }
    {
        Arena a(hz);
        harness::push_key(SDL_SCANCODE_SPACE, true);
        harness::push_key(SDL_SCANCODE_SPACE, false);
        a.play(2000);
        m.charge = length(a.arena->get_player().pos);
    }
    {
        // Its timer starts at 0, so it shoves in its first update; the next shove is a second or
        // more later.
        Arena a(hz);
        const vec2 from{-150.0f, 0.0f};
        a.arena->get_enemies().push_back(std::make_unique<Pawn>(from, std::numbers::pi_v<float>, 5u));
        const Entity* pawn = a.arena->get_enemies().back().get();
        a.play(1000, pawn);
        m.dash = length(pawn->pos - from);
    }
    {
        Arena a(hz);
        a.play(60000);
        m.clock = a.arena->get_play_time();
    }
    return m;
}

TEST(DisplayRate, EveryRatePlaysTheSixtyHertzGame) {
    harness::ScratchDir scratch;
    std::filesystem::copy(harness::built_content(), scratch.content());
    const Measures at60 = measure(60);
    std::printf("rate    push px  charge px  dash px  clock s\n");
    std::printf("%4u %10.2f %10.2f %8.2f %8.3f\n", 60u, static_cast<double>(at60.push), static_cast<double>(at60.charge),
                static_cast<double>(at60.dash), static_cast<double>(at60.clock));
    for (unsigned int hz : {30u, 50u, 75u, 90u, 120u, 144u, 165u, 240u}) {
        SCOPED_TRACE(hz);
        const Measures m = measure(hz);
        std::printf("%4u %10.2f %10.2f %8.2f %8.3f\n", hz, static_cast<double>(m.push), static_cast<double>(m.charge),
                    static_cast<double>(m.dash), static_cast<double>(m.clock));
        EXPECT_NEAR(m.push, at60.push, 0.03f * at60.push) << "one second of push from rest";
        EXPECT_NEAR(m.charge, at60.charge, 0.03f * at60.charge) << "one charge";
        EXPECT_NEAR(m.dash, at60.dash, 0.03f * at60.dash) << "a Pawn's second after its shove";
        EXPECT_NEAR(m.clock, at60.clock, 0.03f * at60.clock) << "the clock after a minute";
    }
}

// A frame much longer than a refresh, under a second, is played as the ticks of the 60 Hz game.
class LongFrame : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::copy(harness::built_content(), scratch.content()); }
    harness::ScratchDir scratch;
};

TEST_F(LongFrame, AKeyHeldThroughHalfASecondMovesThePlayerAsHalfASecondAtSixtyHertz) {
    // One update of 500 ms, a tap under a slow renderer, once threw the player out of the ring.
    float held = 0.0f, tapped = 0.0f;
    {
        Arena a(60);
        a.play(500);
        harness::push_key(SDL_SCANCODE_RIGHT, true);
        a.play(500);
        held = a.arena->get_player().pos.x;
    }
    {
        Arena a(60);
        a.play(500);
        harness::push_key(SDL_SCANCODE_RIGHT, true);
        ASSERT_EQ(a.game.update(500), Game::Frame::Kept);
        EXPECT_EQ(a.game.game.frame_updates().size(), 30u);
        tapped = a.arena->get_player().pos.x;
    }
    ASSERT_GT(held, 50.0f);
    EXPECT_NEAR(tapped, held, 0.01f * held);
}

TEST_F(LongFrame, ItsArrivalsAndTheTitlesCountersAreThoseOfTheSameTimeAtSixtyHertz) {
    // Played in one update, a long frame brought at most one arrival, which that one long step
    // could carry out of the ring before it was ever seen; and the title's gallery dropped what
    // the frame had beyond its move. Played as ticks, each comes as in the 60 Hz game.
    std::size_t enemies = 0;
    float spawn_timer = 0.0f;
    {
        Arena a(60);
        a.play(900, nullptr, true);
        ASSERT_EQ(a.game.update(900), Game::Frame::Kept);
        enemies = a.arena->get_enemies().size();
        spawn_timer = a.arena->get_spawn_timer();
    }
    {
        Arena a(60);
        a.play(1800, nullptr, true);
        EXPECT_EQ(enemies, a.arena->get_enemies().size());
        EXPECT_EQ(enemies, 1u);
        EXPECT_NEAR(spawn_timer, a.arena->get_spawn_timer(), 1e-4f);
    }

    struct Counters {
        int32_t title, blink, gallery, character;
    };
    // The gallery moves 5 s in, within the long frame.
    const auto title_after = [](unsigned int long_ms) {
        harness::ClockedGame game(new TitleScreen(), [] { return 1u; });
        harness::DisplayClock clock(60);
        for (unsigned int shown = 0; shown < 5500 - long_ms;) {
            const unsigned int step = clock.next();
            shown += step;
            game.update(step);
        }
        if (long_ms > 0) game.update(long_ms);
        const auto* t = dynamic_cast<const TitleScreen*>(game.game.get_screen());
        return Counters{t->get_title_time(), t->get_blink_time(), t->get_gallery_time(), t->get_character()};
    };
    const Counters steady = title_after(0);
    const Counters long_frame = title_after(900);
    EXPECT_EQ(steady.character, 1) << "the gallery's first entry after 5 s";
    EXPECT_EQ(long_frame.character, steady.character);
    EXPECT_EQ(long_frame.title, steady.title);
    EXPECT_EQ(long_frame.blink, steady.blink);
    // The move drops what its update had beyond the period: 16 or 17 ms, as the ticks fall.
    EXPECT_NEAR(long_frame.gallery, steady.gallery, 1);
    EXPECT_GT(steady.gallery, 450);
}

// Pictures read as the drawing reads them, without painting: the float a body is drawn at before
// it is rounded to a pixel, and a star's drawn depth.
class SmoothPictures : public LongFrame {};

TEST_F(SmoothPictures, APushedPlayerMovesOnEveryPictureAndEvenlyOnEveryDisplay) {
    // Drawing the last update on every refresh showed a 144 Hz display the same picture two or
    // three times over, and made every fifth picture at 50 Hz move twice as far.
    constexpr float kNearTheRim = GameScreen::kRingRadius - 2 * Player::kRadius;
    for (unsigned int hz : {50u, 75u, 90u, 120u, 144u, 240u}) {
        SCOPED_TRACE(hz);
        Arena a(hz);
        harness::DisplayClock steps(hz);  // the same steps the game's clock is fed
        harness::push_key(SDL_SCANCODE_RIGHT, true);
        std::vector<float> speeds;  // pixels per millisecond from picture to picture
        unsigned int shown = 0;
        float last = 0.0f;
        for (int refreshes = 0; refreshes < 4 * static_cast<int>(hz); ++refreshes) {
            const unsigned int ms = steps.next();
            const float x = a.arena->get_player().drawn_pos(a.refresh()).x;
            ASSERT_EQ(a.arena->get_state(), GameScreen::State::Playing);
            shown += ms;
            if (x > kNearTheRim) break;
            if (shown > 500) {
                ASSERT_GT(x, last) << "picture at " << shown << " ms";
                speeds.push_back((x - last) / static_cast<float>(ms));
            }
            last = x;
        }
        ASSERT_GT(speeds.size(), static_cast<std::size_t>(hz) / 2) << "half a second of pictures before the rim";
        float mean = 0.0f;
        for (float v : speeds) mean += v;
        mean /= static_cast<float>(speeds.size());
        for (std::size_t i = 0; i < speeds.size(); ++i) {
            ASSERT_NEAR(speeds[i], mean, mean / 4) << "picture " << i << " of the push's second half";
        }
    }
}

TEST_F(SmoothPictures, APlayerPutBackAndAWrappedStarAreDrawnAtTheirNewPlaceAtOnce) {
    Arena a(144);
    harness::push_key(SDL_SCANCODE_RIGHT, true);
    int refreshes = 0, wrapped = 0;
    while (a.arena->get_state() == GameScreen::State::Playing && ++refreshes < 144 * 5) {
        // Every star that wrapped in this refresh's updates shows at the far end it wrapped to.
        const std::vector<Space::Star> before = a.arena->get_space().star_list();
        const float alpha = a.refresh();
        if (refreshes == 1) continue;  // the arena's first picture, which is its first update's
        ASSERT_LT(alpha, 1.0f);
        const std::vector<Space::Star>& after = a.arena->get_space().star_list();
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i].z <= before[i].z) continue;
            ++wrapped;
            ASSERT_EQ(Space::drawn(after[i], alpha).z, after[i].z) << "star " << i;
        }
    }
    EXPECT_GT(wrapped, 1000) << "about 14 stars a tick reach the viewer";
    ASSERT_EQ(a.arena->get_state(), GameScreen::State::Dead) << "pushed out of the ring";
    harness::push_key(SDL_SCANCODE_RIGHT, false);
    harness::push_key(SDL_SCANCODE_RETURN, true);
    harness::push_key(SDL_SCANCODE_RETURN, false);
    while (a.arena->get_state() == GameScreen::State::Dead) {
        const float alpha = a.refresh();
        if (a.arena->get_state() == GameScreen::State::Dead) continue;
        ASSERT_LT(alpha, 1.0f);
        EXPECT_EQ(a.arena->get_player().drawn_pos(alpha), vec2{}) << "back in the centre, not sliding there";
    }
}

TEST_F(SmoothPictures, APausedArenaStandsStillOnEveryPicture) {
    Arena a(144);
    harness::push_key(SDL_SCANCODE_DOWN, true);
    for (int i = 0; i < 144 / 3; ++i) a.refresh(true);
    harness::push_key(SDL_SCANCODE_DOWN, false);
    for (int i = 0; i < 144 * 3; ++i) a.refresh(true);
    ASSERT_EQ(a.arena->get_state(), GameScreen::State::Playing);
    ASSERT_GE(a.arena->get_enemies().size(), 2u) << "bodies on their way when the pause comes";
    harness::push_key(SDL_SCANCODE_RETURN, true);
    harness::push_key(SDL_SCANCODE_RETURN, false);
    // The picture the pause is first seen on still shows the last moves, as any picture of play
    // would; every later one shows it again, and so does the one that resumes play.
    while (a.arena->get_state() != GameScreen::State::Paused) a.refresh(true);
    const std::vector<vec2> still = a.drawn_bodies(a.game.game.picture_alpha());
    for (int i = 0; i < 144; ++i) {
        const float alpha = a.refresh(true);
        ASSERT_EQ(a.drawn_bodies(alpha), still) << "picture " << i << " of the pause, alpha " << alpha;
    }
    harness::push_key(SDL_SCANCODE_RETURN, true);
    harness::push_key(SDL_SCANCODE_RETURN, false);
    while (a.arena->get_state() == GameScreen::State::Paused) {
        const float alpha = a.refresh(true);
        ASSERT_EQ(a.drawn_bodies(alpha), still) << "alpha " << alpha;
    }
}

// Going away pauses the arena where it was; coming back shows the picture left, and it holds,
// with the key that moved the player still held.
TEST_F(SmoothPictures, APlayerComingBackSeesThePictureTheyLeftAndItHolds) {
    Arena a(144);
    harness::push_key(SDL_SCANCODE_LEFT, true);
    for (int i = 0; i < 144 / 2; ++i) a.refresh(true);
    ASSERT_EQ(a.arena->get_state(), GameScreen::State::Playing);
    const float alpha_left = a.game.game.picture_alpha();
    ASSERT_LT(alpha_left, 1.0f) << "a picture between two updates";
    const std::vector<vec2> left = a.drawn_bodies(alpha_left);

    harness::push_window(SDL_WINDOWEVENT_HIDDEN);
    harness::push_window(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_EQ(a.game.update(a.clock.next()), Game::Frame::Away);
    harness::push_window(SDL_WINDOWEVENT_RESTORED);
    harness::push_window(SDL_WINDOWEVENT_SHOWN);
    ASSERT_EQ(a.game.update(8000), Game::Frame::Kept);
    ASSERT_EQ(a.arena->get_state(), GameScreen::State::Paused);
    EXPECT_EQ(a.drawn_bodies(a.game.game.picture_alpha()), left) << "the picture the player left";
    for (int i = 0; i < 144; ++i) {
        const float alpha = a.refresh(true);
        ASSERT_EQ(a.drawn_bodies(alpha), left) << "picture " << i << " back, alpha " << alpha;
    }
    harness::push_key(SDL_SCANCODE_LEFT, false);
}

TEST_F(SmoothPictures, ANewScreensFirstPictureIsItsFirstUpdatesOwn) {
    harness::ClockedGame game(new TitleScreen(), [] { return 1u; });
    harness::DisplayClock clock(144);
    for (int i = 0; i < 144; ++i) game.update(clock.next());
    harness::push_key(SDL_SCANCODE_RETURN, true);
    harness::push_key(SDL_SCANCODE_RETURN, false);
    Game::Frame frame = Game::Frame::Kept;
    for (int i = 0; i < 144 * 3 && frame != Game::Frame::HandedOver; ++i) frame = game.update(clock.next());
    ASSERT_EQ(frame, Game::Frame::HandedOver) << "the title's fade ends in the arena";
    ASSERT_EQ(game.update(clock.next()), Game::Frame::Kept);
    EXPECT_EQ(game.game.picture_alpha(), 1.0f);
    ASSERT_EQ(game.update(clock.next()), Game::Frame::Kept);
    EXPECT_LT(game.game.picture_alpha(), 1.0f) << "then the display's own moments";
}

}  // namespace
