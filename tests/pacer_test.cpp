// How the display's steps become the game's updates: one update of the step's own time on a
// 60 Hz display, late frames included; ticks of 17, 17 and 16 ms on any other display and for a
// long step; the time owed carried from step to step, so the updates add up to the steps.

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "clocked_game.h"
#include "pacer.h"

namespace {

using Updates = std::vector<uint32_t>;

std::vector<uint32_t> display(double hz, int steps) {
    harness::DisplayClock clock(hz);
    std::vector<uint32_t> out;
    for (int n = 0; n < steps; ++n) out.push_back(clock.next());
    return out;
}

TEST(Pacer, ASixtyHertzDisplayGetsOneUpdateAStepOfItsOwnTimeALateStepToo) {
    struct Case {
        const char* display;
        std::vector<uint32_t> steps;
    };
    std::vector<Case> cases = {
        {"60 Hz", display(60.0, 200)},
        {"59.94 Hz", display(59.94, 200)},
        {"61 Hz", display(61.0, 200)},
        {"58.9 Hz", display(58.9, 200)},
    };
    // A late refresh now and then, a step of no time (two in the same millisecond), and one in
    // every four frames late: the middle step is still a 60 Hz one.
    Case late{"60 Hz, late frames", display(60.0, 200)};
    late.steps[10] = 33;
    late.steps[11] = 0;
    late.steps[50] = 34;
    for (std::size_t i = 100; i < 200; i += 4) late.steps[i] = 33;
    cases.push_back(late);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        Pacer pacer;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            ASSERT_EQ(pacer.step(c.steps[i]), Updates{c.steps[i]}) << "step " << i;
            ASSERT_TRUE(pacer.sixty_hertz());
            ASSERT_EQ(pacer.owed(), 0u);
        }
    }
}

TEST(Pacer, OtherDisplaysPlayTicksOfTheSixtyHertzPatternAndOweTheRest) {
    for (double hz : {30.0, 50.0, 75.0, 90.0, 120.0, 144.0, 165.0, 240.0}) {
        SCOPED_TRACE(hz);
        Pacer pacer;
        uint64_t shown = 0, played = 0, ticks = 0;
        for (uint32_t ms : display(hz, 2000)) {
            shown += ms;
            const Updates& updates = pacer.step(ms);
            ASSERT_FALSE(pacer.sixty_hertz());
            for (uint32_t update : updates) {
                ASSERT_EQ(update, Pacer::tick_ms(ticks++)) << "17, 17, 16, and again";
                played += update;
            }
            ASSERT_LT(pacer.owed(), 17u) << "a whole tick owed is played";
            ASSERT_EQ(played + pacer.owed(), shown) << "every millisecond is played or owed";
        }
        EXPECT_NEAR(static_cast<double>(ticks), 60.0 * static_cast<double>(shown) / 1000.0, 1.0) << "60 a second";
    }
}

TEST(Pacer, ALongStepIsPlayedAsTicksWhateverTheDisplay) {
    // One update of half a second would carry a pushed body much further than the 60 Hz game.
    Pacer pacer;
    for (uint32_t ms : display(60.0, 30)) pacer.step(ms);
    const Updates& updates = pacer.step(500);
    EXPECT_EQ(updates.size(), 30u);
    EXPECT_EQ(std::accumulate(updates.begin(), updates.end(), 0u), 500u);
    EXPECT_EQ(updates.front(), 17u);
    EXPECT_EQ(updates[2], 16u);
    // Three refreshes at once are three ticks; then the display goes on as before.
    EXPECT_EQ(pacer.step(50), (Updates{17, 17, 16}));
    EXPECT_EQ(pacer.step(35), (Updates{17, 17}));
    EXPECT_EQ(pacer.owed(), 1u);
    EXPECT_EQ(pacer.step(16), Updates{17}) << "what a tick left owed joins the next step";
    EXPECT_EQ(pacer.step(17), Updates{17});
}

TEST(Pacer, EachPictureIsDrawnAtTheMomentItShows) {
    // A 60 Hz display's picture is its update's own, a late step's and a step of no time's too.
    Pacer sixty;
    for (uint32_t ms : display(60.0, 30)) sixty.step(ms);
    for (uint32_t ms : {16u, 17u, 33u, 16u, 0u, 34u, 17u}) {
        sixty.step(ms);
        EXPECT_EQ(sixty.alpha(), 1.0f) << ms << " ms";
    }
    // Elsewhere a picture falls between ticks: the time played and alpha of the next tick make up
    // the time shown, so the pictures move with the display's own clock.
    for (double hz : {30.0, 50.0, 75.0, 144.0, 240.0}) {
        SCOPED_TRACE(hz);
        Pacer pacer;
        uint64_t shown = 0, played = 0, ticks = 0;
        for (uint32_t ms : display(hz, 600)) {
            shown += ms;
            for (uint32_t update : pacer.step(ms)) {
                played += update;
                ++ticks;
            }
            ASSERT_GE(pacer.alpha(), 0.0f);
            ASSERT_LT(pacer.alpha(), 1.0f);
            const double moment = static_cast<double>(played) + pacer.alpha() * Pacer::tick_ms(ticks);
            ASSERT_NEAR(moment, static_cast<double>(shown), 1e-4);
        }
    }
}

TEST(Pacer, AChangeOfDisplayIsFollowedWithinHalfTheWindow) {
    Pacer pacer;
    for (uint32_t ms : display(60.0, 100)) pacer.step(ms);
    ASSERT_TRUE(pacer.sixty_hertz());
    int steps = 0;
    for (uint32_t ms : display(144.0, 100)) {
        pacer.step(ms);
        ++steps;
        if (!pacer.sixty_hertz()) break;
    }
    EXPECT_EQ(steps, 16) << "the middle of 30 steps, counted from 0, is the 16th";
    for (uint32_t ms : display(60.0, 16)) pacer.step(ms);
    EXPECT_TRUE(pacer.sixty_hertz());
}

TEST(Pacer, StepsOfNoTimeRunNothingUntilATickIsOwed) {
    // Vertical sync off on a fast machine: most steps measure 0 or 1 ms.
    Pacer pacer;
    int updates = 0;
    for (int i = 0; i < 1000; ++i) {
        const Updates& u = pacer.step(i % 10 == 0 ? 1 : 0);
        updates += static_cast<int>(u.size());
    }
    EXPECT_EQ(updates, 6) << "100 ms: twice 17, 17 and 16";
    EXPECT_EQ(pacer.owed(), 0u);
}

}  // namespace
