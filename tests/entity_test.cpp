// The shared physics of every body: the integration step, the dash, the limited turn and the
// elastic collision of two discs.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "disc.h"
#include "entity.h"

namespace {

using harness::Disc;

void expect_vec(vec2 actual, vec2 expected, float tolerance = 0.0f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST(EntityStep, TerminalSpeedIsNineteenTimesTheFramesPush) {
    // Damping once per call means the speed settles where v = 0.95 (v + F/m dt): a slower frame
    // rate gives a proportionally higher top speed.
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        Disc body({0, 0}, 15, 1);
        for (int frame = 0; frame < 2000; ++frame) body.update(dt, vec2{1000, 0});
        EXPECT_NEAR(body.vel.x, 19.0f * 1000.0f * dt, 0.01f) << "dt " << dt;
        EXPECT_EQ(body.vel.y, 0.0f);
        EXPECT_EQ(body.angle, 0.0f);
    }
}

TEST(EntityStep, ForceTurnsTheBodyAndMovesItWithTheNewVelocity) {
    Disc body({1, 1}, 15, 2);
    body.angle = 2.0f;
    body.update(0.5f, vec2{0, -8});
    EXPECT_EQ(body.angle, std::atan2(-8.0f, 0.0f));
    // v = 0 + (-8 / 2) * 0.5 = -2 moves the body this very step (semi-implicit), then is damped.
    expect_vec(body.pos, {1, 0});
    expect_vec(body.vel, {0, -1.9f});
}

TEST(EntityStep, ZeroForceKeepsTheFacingAndCoasts) {
    Disc body({1, 2}, 15, 1, {10, 5});
    body.angle = 1.25f;
    body.update(0.5f, vec2{});
    EXPECT_EQ(body.angle, 1.25f);
    expect_vec(body.pos, {6, 4.5f});
    expect_vec(body.vel, {9.5f, 4.75f});
}

TEST(EntityDash, AddsSpeedAlongTheFacingOnly) {
    Disc body({3, 4}, 15, 1, {1, 1});
    body.angle = 3.1415927f / 2.0f;
    body.dash(500);
    expect_vec(body.vel, {1, 501}, 1e-4f);
    expect_vec(body.pos, {3, 4});
    EXPECT_EQ(body.angle, 3.1415927f / 2.0f);
}

TEST(EntityCollision, EqualMassesSwapTheComponentsAlongTheLineOfCentres) {
    // Line of centres along (3, 4)/5; a moves along it, b across it.
    Disc a({0, 0}, 15, 1, {6, 8});
    Disc b({12, 16}, 15, 1, {-4, 3});
    EXPECT_TRUE(a.collision(b));
    // Overlap 10, half of it each way: afterwards they just touch.
    expect_vec(a.pos, {-3, -4}, 1e-5f);
    expect_vec(b.pos, {15, 20}, 1e-5f);
    expect_vec(a.vel, {0, 0}, 1e-5f);
    expect_vec(b.vel, {2, 11}, 1e-5f);
}

TEST(EntityCollision, UnequalMassesBounceElasticallyAndSeparateEvenly) {
    Disc light({0, 0}, 15, 1, {10, 0});
    Disc heavy({25, 0}, 15, 3, {0, 0});
    EXPECT_TRUE(light.collision(heavy));
    // Each body moves half the overlap whatever its mass.
    expect_vec(light.pos, {-2.5f, 0});
    expect_vec(heavy.pos, {27.5f, 0});
    // 1-D elastic result: (m1 - m2)/(m1 + m2) v and 2 m1/(m1 + m2) v.
    expect_vec(light.vel, {-5, 0}, 1e-5f);
    expect_vec(heavy.vel, {5, 0}, 1e-5f);
}

TEST(EntityCollision, ExactlyTouchingPairMovingApartStillExchanges) {
    // Distance 30 = 15 + 15 exactly: contact with no overlap, so nothing moves.
    Disc a({0, 0}, 15, 1, {-3, -4});
    Disc b({18, 24}, 15, 1, {3, 4});
    EXPECT_TRUE(a.collision(b));
    expect_vec(a.pos, {0, 0});
    expect_vec(b.pos, {18, 24});
    // Already separating, yet the exchange reverses them toward each other.
    expect_vec(a.vel, {3, 4}, 1e-5f);
    expect_vec(b.vel, {-3, -4}, 1e-5f);
}

TEST(EntityCollision, PairJustApartIsLeftAlone) {
    Disc a({0, 0}, 15, 1, {5, 0});
    Disc b({18, 24.001f}, 15, 1, {-5, 0});
    EXPECT_FALSE(a.collision(b));
    expect_vec(a.pos, {0, 0});
    expect_vec(b.pos, {18, 24.001f});
    expect_vec(a.vel, {5, 0});
    expect_vec(b.vel, {-5, 0});
}

TEST(EntityCollision, CoincidentCentresSeparateAlongXWithoutExchange) {
    Disc a({5, -7}, 15, 1, {1, 2});
    Disc b({5, -7}, 7, 2, {3, 4});
    EXPECT_TRUE(a.collision(b));
    ASSERT_TRUE(std::isfinite(a.pos.x) && std::isfinite(a.pos.y));
    ASSERT_TRUE(std::isfinite(b.pos.x) && std::isfinite(b.pos.y));
    // The whole overlap 22, half each way along +x.
    expect_vec(a.pos, {-6, -7});
    expect_vec(b.pos, {16, -7});
    expect_vec(a.vel, {1, 2});
    expect_vec(b.vel, {3, 4});
}

TEST(EntityTurn, TurnsTheShortWayByAtMostTheStep) {
    struct Case {
        float angle, target, max_step, expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.1f, 0.1f},
        {0.0f, -1.0f, 0.1f, -0.1f},
        {0.0f, 0.05f, 0.1f, 0.05f},       // reaches a target nearer than the step
        {3.0f, -3.0f, 0.1f, 3.1f},        // across the seam, and not wrapped after
        {-3.0f, 3.0f, 0.1f, -3.1f},
        {3.1f, -3.1f, 1.0f, static_cast<float>(3.1f + (-6.2f + 2.0 * std::numbers::pi))},  // lands past pi
        {0.0f, 10.0f, 5.0f, static_cast<float>(10.0 - 2.0 * std::numbers::pi)},  // wrapped once only
        {1.0f, 2.0f, 0.0f, 1.0f},
        {1.0f, -2.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Disc body({0, 0}, 15, 1);
        body.angle = c.angle;
        body.turn_toward(c.target, c.max_step);
        EXPECT_FLOAT_EQ(body.angle, c.expected) << c.angle << " toward " << c.target << " by " << c.max_step;
    }
}
