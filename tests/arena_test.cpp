// The arena's rules, driven through update as the main loop drives them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <typeinfo>
#include <utility>

#include "bodies.h"
#include "content.h"
#include "disc.h"
#include "dizzy_jon.h"
#include "frame_fixture.h"
#include "game_screen.h"
#include "harness.h"
#include "hacker.h"
#include "pawn.h"
#include "pusher.h"
#include "title_screen.h"
#include "util.h"

namespace {

using Button = Input::Button;
using State = GameScreen::State;
using ArenaTest = harness::ScreenTest;

// The first seed from 1 on whose arena, by its own spawner, brings a Body first; none if no seed
// up to a thousand does.
template <class Body>
std::optional<uint32_t> first_seed_bringing() {
    for (uint32_t seed = 1; seed <= 1000; ++seed) {
        GameScreen probe(seed);
        probe.spawn_enemy();
        if (typeid(*probe.get_enemies().back()) == typeid(Body)) return seed;
    }
    return std::nullopt;
}

TEST_F(ArenaTest, OneEnemyPerSecondOfPlayAtMostOnePerFrame) {
    // A Pawn's first frame shoves it 50 px/s along its facing, which points at the centre, and
    // turns it at pi/4 rad/s toward a heading within a quarter turn of that facing: after a frame
    // of 250 ms it still moves inward, so it stays.
    const std::optional<uint32_t> seed = first_seed_bringing<Pawn>();
    ASSERT_TRUE(seed) << "no seed brings a Pawn first";
    GameScreen screen(*seed);
    for (int i = 0; i < 4; ++i) frame(screen, 250);
    EXPECT_EQ(screen.get_enemies().size(), 0u) << "a full second is not yet more than one";
    frame(screen, 250);
    EXPECT_EQ(screen.get_enemies().size(), 1u);
    EXPECT_FLOAT_EQ(screen.get_spawn_timer(), 0.25f);

    // The loop never hands an update so long a frame (it plays ticks, and a frame over a second
    // is a stall); the arena's own rule for one is still this.
    GameScreen long_frame(*seed);
    frame(long_frame, 2500);
    // One arrival, which leaves in that same frame: 2.5 s complete its turn, and its push of
    // 50 / 0.2 = 250 px/s^2 over the whole frame with the shove gives it at least 625 - 50 = 575
    // px/s whatever the heading, so its one step is at least 1437 px, which from 340 px off the
    // centre ends beyond any rim.
    EXPECT_EQ(long_frame.get_enemies().size(), 0u);
    EXPECT_FLOAT_EQ(long_frame.get_spawn_timer(), 1.5f) << "the remainder is carried";
    const auto before = long_frame.get_enemies().size();
    frame(long_frame, 0);
    EXPECT_EQ(long_frame.get_enemies().size(), before + 1);
    EXPECT_FLOAT_EQ(long_frame.get_spawn_timer(), 0.5f);
    frame(long_frame, 0);
    EXPECT_EQ(long_frame.get_enemies().size(), before + 1);
}

TEST_F(ArenaTest, PushIsAsStrongOnTheDiagonalAndOppositeButtonsCancel) {
    GameScreen screen(1);
    press(SDL_SCANCODE_UP);
    press(SDL_SCANCODE_DOWN);
    frame(screen, 16);
    EXPECT_EQ(screen.get_player().vel, (vec2{0, 0}));
    EXPECT_EQ(screen.get_player().angle, 0.0f) << "no push keeps the facing";

    release(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_RIGHT);
    frame(screen, 16);
    const vec2 v = screen.get_player().vel;
    const float expected = 1000.0f * 0.016f * 0.95f;
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), expected, 1e-3f);
    EXPECT_NEAR(v.x, expected * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(v.y, -expected * std::sqrt(0.5f), 1e-3f) << "Up moves up the screen";
}

TEST_F(ArenaTest, ChargeGoesAlongThePreviousFacingAndPlaysTheDash) {
    GameScreen screen(1);
    press(SDL_SCANCODE_DOWN);
    frame(screen, 16);  // now facing down
    release(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_SPACE);
    const vec2 before = screen.get_player().vel;
    frame(screen, 16);
    EXPECT_EQ(playing(Content::kDashSample), 1);
    EXPECT_NEAR(screen.get_player().vel.y, (before.y + 500.0f) * 0.95f, 1e-2f);
    frame(screen, 16);
    EXPECT_EQ(playing(Content::kDashSample), 0) << "a held button charges once";
}

TEST_F(ArenaTest, TouchingADizzyJonReversesSteeringAndPlaysItsSampleOncePerDizziness) {
    GameScreen screen(1);
    auto& enemies = screen.get_enemies();
    enemies.push_back(std::make_unique<DizzyJon>(vec2{29, 0}, 3.1415927f));
    frame(screen, 0);
    EXPECT_EQ(playing(Content::kDizzySample), 1);
    EXPECT_EQ(hits(), 0) << "a dizzying touch is not a hit";
    EXPECT_EQ(screen.get_dizzy_timer(), 2.5f);

    enemies[0]->pos = vec2{29, 0};
    frame(screen, 0);
    EXPECT_EQ(playing(Content::kDizzySample), 0) << "still dizzy: no second sample";
    EXPECT_EQ(screen.get_dizzy_timer(), 2.5f);

    enemies.clear();
    press(SDL_SCANCODE_RIGHT);
    frame(screen, 16);
    EXPECT_LT(screen.get_player().vel.x, 0.0f) << "steering is reversed while dizzy";
    EXPECT_NEAR(std::abs(screen.get_player().angle), 3.1415927f, 1e-6f) << "facing away from the button";

    release(SDL_SCANCODE_RIGHT);
    frame(screen, 2500);  // the dizziness runs out
    enemies.clear();      // whatever arrived meanwhile, so no contact steers the player
    screen.get_player().reset();
    press(SDL_SCANCODE_RIGHT);
    frame(screen, 16);
    EXPECT_GT(screen.get_player().vel.x, 0.0f);
}

TEST_F(ArenaTest, EveryContactFramePlaysAHit) {
    GameScreen screen(1);
    auto& enemies = screen.get_enemies();
    enemies.push_back(std::make_unique<Pusher>(vec2{40, 0}, 3.1415927f));
    for (int i = 0; i < 3; ++i) {
        enemies[0]->pos = vec2{40, 0};
        screen.get_player().pos = vec2{0, 0};
        frame(screen, 0);
        EXPECT_EQ(hits(), 1) << "frame " << i;
    }
    enemies[0]->pos = vec2{200, 0};
    frame(screen, 0);
    EXPECT_EQ(hits(), 0);
}

TEST_F(ArenaTest, EnemiesOutOfTheRingAreRemovedBeforeTheCollisionPass) {
    GameScreen screen(1);
    auto& enemies = screen.get_enemies();
    enemies.push_back(std::make_unique<Pawn>(vec2{358, 0}, 0.0f, 1));   // out: 358 >= 350 + 7
    enemies.push_back(std::make_unique<Pawn>(vec2{345, 0}, 0.0f, 2));   // in, overlapping it
    frame(screen, 0);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->pos, (vec2{345, 0})) << "the removed body pushed nothing";
    EXPECT_EQ(screen.out_of_bounds(*enemies[0]), false);
}

// A body that only coasts, so a frame's moves are easy to make again by hand.
using harness::Disc;

struct Pair {
    vec2 first_pos, first_vel, second_pos, second_vel;
    bool operator==(const Pair&) const = default;
    friend void PrintTo(const Pair& p, std::ostream* out) {
        *out << "first at (" << p.first_pos.x << ", " << p.first_pos.y << ") moving (" << p.first_vel.x << ", "
             << p.first_vel.y << "), second at (" << p.second_pos.x << ", " << p.second_pos.y << ") moving ("
             << p.second_vel.x << ", " << p.second_vel.y << ")";
    }
};

// Two overlapping discs on one line, the second heavier and coming the other way: a pair met
// once, met in the other order, or not met at all each ends differently.
std::pair<std::unique_ptr<Disc>, std::unique_ptr<Disc>> overlapping_discs() {
    return {std::make_unique<Disc>(vec2{200, 0}, 7.0f, 0.2f, vec2{30, 0}),
            std::make_unique<Disc>(vec2{210, 0}, 7.0f, 2.0f, vec2{-20, 0})};
}

template <class Calls>
Pair after(Calls calls) {
    auto [first, second] = overlapping_discs();
    calls(*first, *second);
    return {first->pos, first->vel, second->pos, second->vel};
}

TEST_F(ArenaTest, EveryPairOfEnemiesCollidesTwiceInListOrder) {
    GameScreen screen(1);
    auto& enemies = screen.get_enemies();
    auto [first, second] = overlapping_discs();
    enemies.push_back(std::move(first));
    enemies.push_back(std::move(second));
    frame(screen, 0);
    const Pair framed{enemies[0]->pos, enemies[0]->vel, enemies[1]->pos, enemies[1]->vel};

    // The frame's calls: each body's behaviour, then for each in list order its contact with the
    // far-away player and with every other body, each call seeing what the earlier ones did.
    Player player;
    const Pair by_hand = after([&](Disc& a, Disc& b) {
        a.update(0.0f, player);
        b.update(0.0f, player);
        EXPECT_FALSE(a.collision(player));
        a.collision(b);
        EXPECT_FALSE(b.collision(player));
        b.collision(a);
    });
    EXPECT_EQ(framed, by_hand);

    const auto coast = [&](Disc& a, Disc& b) {
        a.update(0.0f, player);
        b.update(0.0f, player);
    };
    EXPECT_NE(by_hand, after(coast)) << "no pass";
    EXPECT_NE(by_hand, after([&](Disc& a, Disc& b) { coast(a, b); a.collision(b); })) << "each pair once";
    EXPECT_NE(by_hand, after([&](Disc& a, Disc& b) { coast(a, b); b.collision(a); a.collision(b); })) << "reversed order";
}

TEST_F(ArenaTest, KnockOutsCostLivesAndTheLastEndsTheGame) {
    GameScreen screen(1);
    auto& enemies = screen.get_enemies();
    for (int life = 2; life >= 0; --life) {
        // Dizzy when knocked out, so continuing has dizziness to clear.
        enemies.push_back(std::make_unique<DizzyJon>(vec2{29, 0}, 3.1415927f));
        frame(screen, 0);
        enemies.clear();
        ASSERT_EQ(screen.get_dizzy_timer(), 2.5f);

        screen.get_player().pos = vec2{0, 365};  // exactly at the bound: out
        screen.get_player().vel = vec2{};
        frame(screen, 0);
        EXPECT_EQ(playing(Content::kDeadSample), 1);
        EXPECT_EQ(screen.get_lives(), life);
        EXPECT_EQ(screen.get_state(), State::Dead);
        EXPECT_EQ(screen.activity(), life > 0 ? Screen::Activity::Waiting : Screen::Activity::Over);
        const float clock = screen.get_play_time();
        frame(screen, 300);
        EXPECT_EQ(screen.get_play_time(), clock) << "the clock stands while knocked out";
        press(SDL_SCANCODE_RETURN);
        frame(screen, 16);
        release(SDL_SCANCODE_RETURN);
        if (life > 0) {
            EXPECT_EQ(screen.get_state(), State::Playing);
            EXPECT_EQ(screen.get_player().pos, (vec2{0, 0}));
            EXPECT_EQ(screen.get_dizzy_timer(), 0.0f);
            EXPECT_NE(audio->current_music(), Content::kGameOverMusic);
        }
    }
    EXPECT_EQ(audio->current_music(), Content::kGameOverMusic);
    EXPECT_EQ(screen.get_state(), State::FadeOut);
    EXPECT_EQ(screen.activity(), Screen::Activity::Over);
    EXPECT_TRUE(frame(screen, 1000)) << "one second in the fade is not yet more than one";
    EXPECT_FALSE(frame(screen, 1));
    EXPECT_EQ(typeid(*std::unique_ptr<Screen>(screen.next_screen())), typeid(TitleScreen));
}

TEST_F(ArenaTest, PauseStopsTheClockAndLowersTheMusic) {
    GameScreen screen(1);
    frame(screen, 100);
    press(SDL_SCANCODE_RETURN);
    frame(screen, 100);
    release(SDL_SCANCODE_RETURN);
    EXPECT_EQ(screen.get_state(), State::Paused);
    EXPECT_EQ(screen.activity(), Screen::Activity::Paused);
    EXPECT_EQ(Mix_VolumeMusic(-1), 38);
    const float clock = screen.get_play_time();
    frame(screen, 5000);
    EXPECT_EQ(screen.get_play_time(), clock);
    EXPECT_TRUE(screen.get_enemies().empty()) << "no arrivals while paused";
    EXPECT_EQ(screen.get_state_time(), 5000);
    press(SDL_SCANCODE_RETURN);
    frame(screen, 100);
    EXPECT_EQ(screen.get_state(), State::Playing);
    EXPECT_EQ(screen.activity(), Screen::Activity::Playing);
    EXPECT_EQ(screen.get_state_time(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
}

TEST_F(ArenaTest, AFallAndAStartInTheSameFrameIsAFall) {
    GameScreen screen(1);
    screen.get_player().pos = vec2{400, 0};
    press(SDL_SCANCODE_RETURN);
    frame(screen, 16);
    EXPECT_EQ(screen.get_state(), State::Dead);
    EXPECT_EQ(screen.get_lives(), 2);
}

TEST(ArenaSpawn, DrawsDirectionTypeThenSeed) {
    // The screen's first output seeds the starfield; each spawn then takes a direction, a type
    // and, for the types that own an engine, a seed.
    const uint32_t seed = 12345;
    GameScreen screen(seed);
    std::mt19937 rng(seed);
    rng();
    for (int i = 0; i < 200; ++i) {
        screen.spawn_enemy();
        const float a = Util::uniform(rng, 0.0f, 6.2831855f);
        const float u = Util::unit_draw(rng);
        const Entity& e = *screen.get_enemies().back();
        ASSERT_FLOAT_EQ(e.pos.x, 340.0f * std::cos(a));
        ASSERT_FLOAT_EQ(e.pos.y, 340.0f * std::sin(a));
        ASSERT_EQ(e.angle, a + 3.1415927f);
        const std::size_t kind = Content::enemy_kind_for(u);
        ASSERT_EQ(typeid(e), harness::enemy_class(kind)) << "u = " << u;
        if (Content::kEnemyKinds[kind].seeded) rng();
    }
}

TEST(ArenaSpawn, SameSeedSameArrivals) {
    GameScreen first(99), second(99), other(100);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        first.spawn_enemy();
        second.spawn_enemy();
        other.spawn_enemy();
        const Entity& a = *first.get_enemies().back();
        const Entity& b = *second.get_enemies().back();
        ASSERT_EQ(typeid(a), typeid(b));
        ASSERT_EQ(a.pos, b.pos);
        differs = differs || !(other.get_enemies().back()->pos == a.pos);
    }
    EXPECT_TRUE(differs);
}

TEST(ArenaSpawn, EachTypeBoundBelongsToTheRowItOpens) {
    // A row is made from the bound of the row before it (0 for the first) up to just below its
    // own bound; DrawsDirectionTypeThenSeed shows that the spawner draws its rows by this rule.
    const auto& kinds = Content::kEnemyKinds;
    EXPECT_EQ(Content::enemy_kind_for(0.0f), 0u);
    for (std::size_t row = 0; row < kinds.size(); ++row) {
        SCOPED_TRACE(kinds[row].name);
        const float bound = kinds[row].spawn_bound;
        EXPECT_EQ(Content::enemy_kind_for(std::nextafter(bound, 0.0f)), row) << "just below " << bound;
        if (row + 1 < kinds.size()) {
            EXPECT_EQ(Content::enemy_kind_for(bound), row + 1) << "at " << bound;
        }
    }
}

TEST(ArenaSpawn, ATypeOutputThatRoundsUpToOneMakesTheLastRow) {
    // A seed picked by the draw order alone, whatever the bounds: its type output rounds up to 1,
    // which stands for the largest float below 1 and so makes the last row.
    const uint32_t seed = 1472677;
    std::mt19937 ref(seed);
    ref();  // the starfield's seed
    ref();  // the direction
    ASSERT_EQ(static_cast<float>(ref()) * 0x1p-32f, 1.0f) << "the type's output rounds up to 1";
    GameScreen screen(seed);
    screen.spawn_enemy();
    EXPECT_EQ(typeid(*screen.get_enemies().back()), harness::enemy_class(Content::kEnemyKinds.size() - 1));
}

TEST(ArenaSpawn, ADirectionThatRoundsUpToOneTurnIsJustShortOfIt) {
    const uint32_t seed = 2180022;
    std::mt19937 ref(seed);
    ref();
    ASSERT_EQ(static_cast<float>(ref()) * 0x1p-32f, 1.0f) << "the direction's output rounds up to 1";
    GameScreen screen(seed);
    screen.spawn_enemy();
    const Entity& e = *screen.get_enemies().back();
    EXPECT_EQ(e.angle, 9.424778f);
    EXPECT_EQ(e.pos.x, 340.0f * std::cos(6.283185f));
    EXPECT_EQ(e.pos.y, 340.0f * std::sin(6.283185f));
    EXPECT_LT(e.pos.y, 0.0f) << "a full turn would put it just below the x axis";
}

TEST(ArenaRules, OutOfBoundsAtRadiusPlusBodyRadius) {
    GameScreen screen(1);
    Pusher pusher(vec2{379.9f, 0}, 0.0f);
    EXPECT_FALSE(screen.out_of_bounds(pusher)) << "a Pusher overlapping the rim is still in";
    pusher.pos = vec2{0, 380};
    EXPECT_TRUE(screen.out_of_bounds(pusher));
    Player player;
    player.pos = vec2{364.99f, 0};
    EXPECT_FALSE(screen.out_of_bounds(player));
    player.pos = vec2{365, 0};
    EXPECT_TRUE(screen.out_of_bounds(player));
}

TEST(ArenaClock, ShowsMinutesSecondsAndHundredths) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.00"}, {5.25f, "5.25"}, {0.07f, "0.07"}, {59.99f, "59.99"},
        {60.0f, "1:00.00"}, {65.5f, "1:05.50"}, {600.0f, "10:00.00"}, {3725.1f, "62:05.10"},
    };
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(GameScreen::clock_text(seconds), shown) << seconds;
}

// The arena's picture read back: every sprite cell its own colour, every glyph one colour, a
// transparent mask.
class ArenaDraw : public GraphicsTest {
protected:
    static constexpr uint32_t kGlyph = 0x20C040FF;
    static constexpr uint32_t kBar = 0xFFFFFFFF;

    void SetUp() override {
        GraphicsTest::SetUp();
        harness::write_cell_sheet();
        harness::write_png(Content::kFont, Content::kFontWidth, Content::kFontHeight, [](int, int) { return kGlyph; });
        harness::write_png(Content::kMask, 8, 8, [](int, int) { return 0x00000000u; });
    }
    void draw(const GameScreen& screen) {
        graphics->clear();
        screen.draw(*graphics, 1.0f);
    }
    static int red(uint32_t colour) { return static_cast<int>(colour >> 24); }

    harness::ScratchDir scratch;
    Input input;
    Audio audio{Audio::Config{}};
};

TEST_F(ArenaDraw, PlayerOverEnemiesAndTheHackersBarsOverTheTopRowUnderThePauseTint) {
    GameScreen screen(1);
    auto& enemies = screen.get_enemies();
    enemies.push_back(std::make_unique<Pawn>(vec2{0, 0}, 0.0f, 1));
    auto hacker = std::make_unique<Hacker>(vec2{0, 200}, 0.0f, 1);
    hacker->glitches = {{kBar, 0, 0, 1280, 12, 0.2f}};  // across the life icons and the clock
    enemies.push_back(std::move(hacker));

    draw(screen);
    EXPECT_EQ(pixel(640, 360), harness::cell_colour(0)) << "the player over the Pawn under it";
    EXPECT_EQ(pixel(16, 4), kBar) << "the bar over the first life icon";
    EXPECT_EQ(pixel(16, 13), harness::cell_colour(13)) << "the icon below the bar";
    EXPECT_EQ(pixel(1276, 4), kBar) << "the bar over the clock";
    EXPECT_EQ(pixel(1276, 13), kGlyph) << "the clock below the bar";

    screen.transition(GameScreen::State::Paused);
    screen.update(input, audio, 200);
    draw(screen);
    // White under black at 153 of 255: 102 left of each channel.
    EXPECT_NEAR(red(pixel(16, 4)), 102, 2) << "the tint over the bar";
}

TEST_F(ArenaDraw, TintsHoldPastTwentyFourDaysPausedOrKnockedOut) {
    // A millisecond count in an int32 ends at 2^31 ms, 24.8 days: past it the tint must stay.
    constexpr unsigned int kHour = 3'600'000;
    const struct {
        State state;
        int red;  // of the white ring under the tint
    } cases[] = {{State::Paused, 102}, {State::Dead, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        GameScreen screen(1);
        screen.transition(c.state);
        for (int hour = 0; hour < 24 * 24; ++hour) screen.update(input, audio, kHour);
        EXPECT_EQ(screen.get_state_time(), 24 * 24 * 3'600'000) << "24 days counted as before";
        for (int hour = 0; hour < 2 * 24; ++hour) screen.update(input, audio, kHour);
        EXPECT_EQ(screen.get_state_time(), INT32_MAX);
        draw(screen);
        const uint32_t ring = pixel(990, 360);
        EXPECT_NEAR(red(ring), c.red, 2);
        EXPECT_NEAR(static_cast<int>((ring >> 8) & 0xFF), c.state == State::Paused ? 102 : 150, 2) << std::hex << ring;
    }
}

}  // namespace
