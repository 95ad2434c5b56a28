// The arena's rules, driven through update as the main loop drives them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <typeinfo>

#include "dizzy_jon.h"
#include "dodgy_boi.h"
#include "frame_fixture.h"
#include "game_screen.h"
#include "hacker.h"
#include "kickler.h"
#include "pawn.h"
#include "pusher.h"
#include "title_screen.h"
#include "util.h"

namespace {

using Button = Input::Button;
using State = GameScreen::State;
using ArenaTest = harness::ScreenTest;

TEST_F(ArenaTest, OneEnemyPerSecondOfPlayAtMostOnePerFrame) {
    GameScreen screen(7);
    for (int i = 0; i < 4; ++i) frame(screen, 250);
    EXPECT_EQ(screen.get_enemies().size(), 0u) << "a full second is not yet more than one";
    frame(screen, 250);
    EXPECT_EQ(screen.get_enemies().size(), 1u);
    EXPECT_FLOAT_EQ(screen.get_spawn_timer(), 0.25f);

    GameScreen long_frame(7);
    frame(long_frame, 2500);
    EXPECT_LE(long_frame.get_enemies().size(), 1u);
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
    EXPECT_EQ(playing("dash.wav"), 1);
    EXPECT_NEAR(screen.get_player().vel.y, (before.y + 500.0f) * 0.95f, 1e-2f);
    frame(screen, 16);
    EXPECT_EQ(playing("dash.wav"), 0) << "a held button charges once";
}

TEST_F(ArenaTest, TouchingADizzyJonReversesSteeringAndPlaysItsSampleOncePerDizziness) {
    GameScreen screen(1);
    auto& enemies = screen.get_enemies();
    enemies.push_back(std::make_unique<DizzyJon>(vec2{29, 0}, 3.1415927f));
    frame(screen, 0);
    EXPECT_EQ(playing("dizzy.wav"), 1);
    EXPECT_EQ(hits(), 0) << "a dizzying touch is not a hit";
    EXPECT_EQ(screen.get_dizzy_timer(), 2.5f);

    enemies[0]->pos = vec2{29, 0};
    frame(screen, 0);
    EXPECT_EQ(playing("dizzy.wav"), 0) << "still dizzy: no second sample";
    EXPECT_EQ(screen.get_dizzy_timer(), 2.5f);

    enemies.clear();
    press(SDL_SCANCODE_RIGHT);
    frame(screen, 16);
    EXPECT_LT(screen.get_player().vel.x, 0.0f) << "steering is reversed while dizzy";
    EXPECT_NEAR(std::abs(screen.get_player().angle), 3.1415927f, 1e-6f) << "facing away from the button";

    release(SDL_SCANCODE_RIGHT);
    frame(screen, 2500);  // the dizziness runs out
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

TEST_F(ArenaTest, KnockOutsCostLivesAndTheLastEndsTheGame) {
    GameScreen screen(1);
    for (int life = 2; life >= 0; --life) {
        screen.get_player().pos = vec2{0, 365};  // exactly at the bound: out
        screen.get_player().vel = vec2{};
        frame(screen, 0);
        EXPECT_EQ(playing("dead.wav"), 1);
        EXPECT_EQ(screen.get_lives(), life);
        EXPECT_EQ(screen.get_state(), State::Dead);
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
            EXPECT_NE(audio->current_music(), "dropout.ogg");
        }
    }
    EXPECT_EQ(audio->current_music(), "dropout.ogg");
    EXPECT_EQ(screen.get_state(), State::FadeOut);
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
    EXPECT_EQ(Mix_VolumeMusic(-1), 38);
    const float clock = screen.get_play_time();
    frame(screen, 5000);
    EXPECT_EQ(screen.get_play_time(), clock);
    EXPECT_TRUE(screen.get_enemies().empty()) << "no arrivals while paused";
    EXPECT_EQ(screen.get_state_time(), 5000);
    press(SDL_SCANCODE_RETURN);
    frame(screen, 100);
    EXPECT_EQ(screen.get_state(), State::Playing);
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

const std::type_info& expected_type(float u) {
    if (u < 0.6f) return typeid(Pawn);
    if (u < 0.8f) return typeid(DodgyBoi);
    if (u < 0.9f) return typeid(Kickler);
    if (u < 0.95f) return typeid(DizzyJon);
    if (u < 0.99f) return typeid(Hacker);
    return typeid(Pusher);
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
        const std::type_info& type = typeid(e);
        ASSERT_EQ(type, expected_type(u)) << "u = " << u;
        const bool owns_engine = type != typeid(DizzyJon) && type != typeid(Pusher);
        if (owns_engine) rng();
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

}  // namespace
