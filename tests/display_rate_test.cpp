// The same game on every display: the real main loop fed the whole-millisecond steps of a steady
// display of 30 to 240 Hz plays what a 60 Hz display plays. Four measures of the arena, each
// against its 60 Hz value: how far one second of push carries the player from rest, how far one
// charge carries it, how far a Pawn travels in the second after its shove, and the clock after a
// minute.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numbers>

#include "clocked_game.h"
#include "game_screen.h"
#include "key_event.h"
#include "pawn.h"

namespace {

// A steady display of hz refreshes a second, read by a millisecond clock: the n-th step ends at
// floor(n * 1000 / hz) ms, so at 60 Hz the steps run 16, 17, 17, and at 144 Hz 6 and 7 ms.
class DisplayClock {
public:
    explicit DisplayClock(unsigned int hz) : hz(hz) {}
    unsigned int next() {
        ++n;
        return static_cast<unsigned int>(n * 1000 / hz - (n - 1) * 1000 / hz);
    }

private:
    uint64_t hz;
    uint64_t n = 0;
};

// An arena seeded alike on the real loop at one display rate. Every enemy the spawner sends is
// taken away again, so only the bodies a measure puts in play move.
class Arena {
public:
    explicit Arena(unsigned int hz) : clock(hz), arena(new GameScreen(kSeed)), game(arena, [] { return kSeed; }) {}

    // Steps the display for ms milliseconds of its own time.
    void play(unsigned int ms, const Entity* keep = nullptr) {
        for (unsigned int shown = 0; shown < ms;) {
            const unsigned int step = clock.next();
            shown += step;
            ASSERT_EQ(game.update(step), Game::Frame::Kept);
            std::erase_if(arena->get_enemies(), [keep](const auto& enemy) { return enemy.get() != keep; });
        }
    }

    static constexpr uint32_t kSeed = 23;
    DisplayClock clock;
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

}  // namespace
