// The Dizzy Jon: its one-second animation loop and the turn toward the player before the thrust.

#include <gtest/gtest.h>

#include <cmath>

#include "bodies.h"
#include "dizzy_jon.h"
#include "player.h"

namespace {

// Its picture at fraction u of the loop, for the drawing tests of every body.
const harness::Pose<DizzyJon> kPose{[](DizzyJon& jon, float u) {
    jon.phase = u;
    return jon.sprite();
}};

}  // namespace

TEST(DizzyJonTest, SpriteRunsThroughCells24To39ByPhase) {
    struct Case {
        float phase;
        int cell;
    };
    const Case cases[] = {
        {0.0f, 24},         {0.01f, 24},  // 0.15 rounds down
        {0.04f, 25},                      // 0.6 rounds up
        {1.0f / 6.0f, 27},                // 2.5: halves away from zero, not to even
        {0.5f, 32},                       // 7.5
        {0.9f, 38},                       // 13.5
        {0.99f, 39},        {1.0f, 39},  {1.5f, 39},
    };
    for (const Case& c : cases) {
        DizzyJon jon({0.0f, 0.0f}, 0.0f);
        jon.phase = c.phase;
        EXPECT_EQ(jon.sprite(), c.cell) << "phase " << c.phase;
    }
}

TEST(DizzyJonTest, PhaseWrapsOnceWhenAboveOne) {
    struct Case {
        float start, dt, phase;
    };
    const Case cases[] = {
        {0.75f, 0.25f, 1.0f},    // exactly 1 is kept: cell 39 for this frame
        {1.0f, 0.25f, 0.25f},
        {0.875f, 0.25f, 0.125f},
        {0.5f, 2.0f, 1.5f},      // a frame of two seconds wraps only once
    };
    for (const Case& c : cases) {
        DizzyJon jon({0.0f, 0.0f}, 0.0f);
        jon.phase = c.start;
        jon.update(c.dt, Player{});
        EXPECT_EQ(jon.phase, c.phase) << "from " << c.start << " by " << c.dt;
    }
}

TEST(DizzyJonTest, TurnsTowardThePlayerThenThrusts) {
    // The player straight below: a quarter turn away, more than one frame's turn of pi/2 * dt.
    DizzyJon jon({0.0f, 0.0f}, 0.0f);
    Player player;
    player.pos = {0.0f, 100.0f};
    const float dt = 0.1f;
    jon.update(dt, player);
    const float turned = 1.5707964f * dt;
    EXPECT_NEAR(jon.angle, turned, 1e-6f);
    // 20 / 0.1 = 200 px/s^2 along the facing after the turn, then damped once.
    EXPECT_NEAR(jon.pos.x, 200.0f * dt * dt * std::cos(turned), 1e-5f);
    EXPECT_NEAR(jon.pos.y, 200.0f * dt * dt * std::sin(turned), 1e-5f);
    EXPECT_NEAR(std::sqrt(length_squared(jon.vel)), 200.0f * dt * 0.95f, 1e-4f);
}

TEST(DizzyJonTest, IsDizzyingAsAnyBody) {
    DizzyJon jon({0.0f, 0.0f}, 0.0f);
    const Entity& body = jon;
    EXPECT_TRUE(body.dizzying());
}
