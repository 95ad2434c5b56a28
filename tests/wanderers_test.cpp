// The Pawn, the Pusher and the Kickler: their behaviour frame by frame, the order of their random
// draws and the Kickler's modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "bodies.h"
#include "kickler.h"
#include "pawn.h"
#include "player.h"
#include "pusher.h"
#include "util.h"

namespace {

// The Kickler's picture at fraction u of its wind-up, for the drawing tests of every body.
const harness::Pose<Kickler> kKicklerPose{[](Kickler& kickler, float u) {
    kickler.mode = Kickler::Mode::Windup;
    kickler.timer = Kickler::kWindupTime * u;
    return kickler.sprite();
}};

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kEighthPi = 0.3926991f;
constexpr float kSixteenthPi = 0.19634955f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kFrame = 1.0f / 60.0f;

// The point a Kickler draws from an engine in the state of ref.
vec2 next_target(std::mt19937& ref) {
    const float r = Util::uniform(ref, 0.0f, 300.0f);
    const float theta = Util::uniform(ref, 0.0f, kTwoPi);
    return {r * Util::cos(theta), r * Util::sin(theta)};
}

float speed(vec2 v) { return std::sqrt(length_squared(v)); }

}  // namespace

TEST(Pawn, FirstFrameShovesThenDrawsTheDelayAndThenTheHeading) {
    constexpr uint32_t kSeed = 1234;
    Pawn pawn({0, 0}, 1.0f, kSeed);
    Player player;
    EXPECT_EQ(pawn.mass, 0.2f);
    EXPECT_EQ(pawn.shape().radius, 7.0f);

    pawn.update(kFrame, player);

    std::mt19937 ref(kSeed);
    const float delay = Util::uniform(ref, 1.0f, 2.5f);
    const float heading = Util::uniform(ref, 1.0f - kHalfPi, 1.0f + kHalfPi);
    EXPECT_EQ(pawn.timer, -kFrame + delay);  // the overshoot below 0 carries over
    EXPECT_EQ(pawn.target_angle, heading);

    // The shove of 50 along the old facing, then a turn of at most pi/4 per second and the
    // thrust of 50 on mass 0.2 along the new one, all damped once.
    const double turned = 1.0 + std::clamp(double(heading) - 1.0, -double(kQuarterPi * kFrame), double(kQuarterPi * kFrame));
    const double vx = 0.95 * (50.0 * std::cos(1.0) + 250.0 * kFrame * std::cos(turned));
    const double vy = 0.95 * (50.0 * std::sin(1.0) + 250.0 * kFrame * std::sin(turned));
    EXPECT_NEAR(pawn.vel.x, vx, 1e-3);
    EXPECT_NEAR(pawn.vel.y, vy, 1e-3);
    EXPECT_NEAR(pawn.angle, turned, 1e-6);
}

TEST(Pawn, ZeroFrameNeitherShovesNorDraws) {
    constexpr uint32_t kSeed = 99;
    Pawn pawn({5, 5}, 0.5f, kSeed);
    Player player;
    pawn.update(0.0f, player);
    EXPECT_EQ(pawn.timer, 0.0f);
    EXPECT_EQ(pawn.vel, (vec2{0, 0}));
    EXPECT_EQ(pawn.pos, (vec2{5, 5}));

    // The engine is untouched: the next real frame takes the first draws.
    pawn.update(kFrame, player);
    std::mt19937 ref(kSeed);
    EXPECT_EQ(pawn.timer, -kFrame + Util::uniform(ref, 1.0f, 2.5f));
}

TEST(Pawn, ShovesEveryOneToTwoAndAHalfSecondsOnHeadingsWithinAQuarterTurn) {
    Pawn pawn({0, 0}, 0.0f, 2024);
    Player player;
    std::vector<int> shove_frames;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        const float timer_before = pawn.timer;
        const float angle_before = pawn.angle;
        pawn.update(kFrame, player);
        if (pawn.timer > timer_before) {
            shove_frames.push_back(frame);
            EXPECT_LE(std::fabs(pawn.target_angle - angle_before), kHalfPi) << "frame " << frame;
        }
        // The thrust keeps the facing inside (-pi, pi], so the turn is measured the short way.
        EXPECT_LE(std::fabs(wrap_angle(pawn.angle - angle_before)), kQuarterPi * kFrame + 1e-6f) << "frame " << frame;
    }
    ASSERT_GE(shove_frames.size(), 12u);
    EXPECT_EQ(shove_frames.front(), 0);
    for (std::size_t i = 1; i < shove_frames.size(); ++i) {
        const int gap = shove_frames[i] - shove_frames[i - 1];
        EXPECT_GE(gap, 60) << "shove " << i;
        EXPECT_LE(gap, 151) << "shove " << i;
    }
}

TEST(Pusher, NeverDashesOnlyItsThrustOnMassTenMovesIt) {
    // Facing the player already: no turn, so each frame v = 0.95 (v + 1000 / 10 * dt).
    Pusher pusher({-300, 0}, 0.0f);
    Player player;
    EXPECT_EQ(pusher.mass, 10.0f);
    EXPECT_EQ(pusher.shape().radius, 30.0f);
    double expected = 0.0;
    for (int frame = 0; frame < 120; ++frame) {
        pusher.update(kFrame, player);
        expected = 0.95 * (expected + 100.0 * kFrame);
        ASSERT_NEAR(pusher.vel.x, expected, 1e-3) << "frame " << frame;
        ASSERT_EQ(pusher.vel.y, 0.0f);
        ASSERT_EQ(pusher.angle, 0.0f);
    }
}

TEST(Pusher, TurnsTowardThePlayerAtAnEighthOfPiPerSecond) {
    Pusher pusher({0, 0}, 0.0f);
    Player player;
    player.pos = {0, 1e6f};  // straight below, far enough that the bearing stays put
    pusher.update(kFrame, player);
    EXPECT_NEAR(pusher.angle, kEighthPi * kFrame, 1e-6f);
    for (int frame = 1; frame < 120; ++frame) pusher.update(kFrame, player);
    EXPECT_NEAR(pusher.angle, kQuarterPi, 1e-4f);
}

TEST(Kickler, FirstTargetTakesTheEnginesFirstTwoDraws) {
    constexpr uint32_t kSeed = 77;
    Kickler kickler({100, 0}, 0.0f, kSeed);
    std::mt19937 ref(kSeed);
    EXPECT_EQ(kickler.target, next_target(ref));
    EXPECT_EQ(kickler.mode, Kickler::Mode::Wander);
    EXPECT_EQ(kickler.timer, 0.0f);
    EXPECT_EQ(kickler.mass, 2.0f);
    EXPECT_EQ(kickler.shape().radius, 15.0f);
    EXPECT_EQ(kickler.random_pos(), next_target(ref));
}

TEST(Kickler, ModeChangesFollowTheTableWithStrictBounds) {
    using Mode = Kickler::Mode;
    constexpr uint32_t kSeed = 5;
    const vec2 kFarTarget{0, -250};
    struct Case {
        const char* name;
        Mode mode;
        vec2 pos;     // the player stands at the origin
        float angle;  // the Kickler's facing
        float dt;
        vec2 target;
        Mode expected;
        bool new_target;
        float thrust;  // the force of this frame
    };
    const Case cases[] = {
        {"wander at exactly 200", Mode::Wander, {200, 0}, 0, kFrame, kFarTarget, Mode::Wander, false, 100},
        {"wander just inside 200", Mode::Wander, {199.99f, 0}, 0, kFrame, kFarTarget, Mode::Chase, false, 100},
        {"wander reaching its target", Mode::Wander, {0, -240}, 0, kFrame, {10, -245}, Mode::Wander, true, 100},
        {"chase at exactly 200", Mode::Chase, {0, 200}, 0, kFrame, kFarTarget, Mode::Chase, false, 200},
        {"chase just beyond 200", Mode::Chase, {0, 200.01f}, 0, kFrame, kFarTarget, Mode::Wander, true, 200},
        {"chase between 75 and 200", Mode::Chase, {-100, 0}, 0, kFrame, kFarTarget, Mode::Chase, false, 200},
        {"chase at exactly 75, aimed", Mode::Chase, {-75, 0}, 0, kFrame, kFarTarget, Mode::Chase, false, 200},
        {"chase within 75, aimed", Mode::Chase, {-50, 0}, 0, kFrame, kFarTarget, Mode::Windup, false, 200},
        {"chase within 75, a quarter turn off", Mode::Chase, {-50, 0}, kHalfPi, kFrame, kFarTarget, Mode::Chase, false, 200},
        {"chase within 75, off by exactly pi/16", Mode::Chase, {-50, 0}, -kSixteenthPi, 0, kFarTarget, Mode::Chase, false, 0},
        {"chase within 75, just under pi/16 off", Mode::Chase, {-50, 0}, -0.1963495f, 0, kFarTarget, Mode::Windup, false, 0},
        // Bearing pi, facing -3: the raw difference 6.14 wraps to -0.14.
        {"chase within 75, aimed across the seam", Mode::Chase, {50, 0}, -3.0f, 0, kFarTarget, Mode::Windup, false, 0},
    };
    Player player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Kickler kickler(c.pos, c.angle, kSeed);
        kickler.mode = c.mode;
        kickler.target = c.target;
        kickler.update(c.dt, player);

        EXPECT_EQ(kickler.mode, c.expected);
        std::mt19937 ref(kSeed);
        next_target(ref);  // the constructor's
        EXPECT_EQ(kickler.target, c.new_target ? next_target(ref) : c.target);
        if (c.expected == Mode::Windup) {
            EXPECT_EQ(kickler.timer, 0.5f);
        }
        // From rest: one frame of thrust F on mass 2, damped once.
        EXPECT_NEAR(speed(kickler.vel), 0.95f * c.thrust / 2.0f * c.dt, 1e-4f);
    }
}

TEST(Kickler, WindupCoastsAimsAndKicksOnTheFirstFrameBelowZero) {
    using Mode = Kickler::Mode;
    Player player;
    Kickler kickler({-50, 0}, 0.3f, 8);
    const vec2 target = kickler.target;
    kickler.mode = Mode::Windup;
    kickler.timer = 0.5f;
    kickler.vel = {10, 0};

    // A frame of 1/8 s: the timer reaches exactly 0 on the fourth frame, which is not yet a kick.
    constexpr float kStep = 0.125f;
    const int cells[] = {9, 10, 11, 12};
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        const vec2 vel_before = kickler.vel;
        const float angle_before = kickler.angle;
        kickler.update(kStep, player);
        EXPECT_EQ(kickler.mode, Mode::Windup);
        EXPECT_EQ(kickler.sprite(), cells[frame]);
        EXPECT_EQ(kickler.vel, vel_before * 0.95f);  // no thrust, only damping
        EXPECT_NEAR(kickler.angle, std::max(0.0f, angle_before - kQuarterPi * kStep), 1e-6f);
    }
    EXPECT_EQ(kickler.timer, 0.0f);

    const vec2 vel_before = kickler.vel;
    kickler.update(kStep, player);
    EXPECT_EQ(kickler.mode, Mode::Wander);
    EXPECT_EQ(kickler.sprite(), 8);
    EXPECT_EQ(kickler.target, target);  // walks back toward the old target
    EXPECT_NEAR(kickler.vel.x, (vel_before.x + 500.0f) * 0.95f, 1e-3f);
    EXPECT_NEAR(kickler.vel.y, 0.0f, 1e-3f);

    // The player is still within 200: the chase starts again at once.
    kickler.update(kStep, player);
    EXPECT_EQ(kickler.mode, Mode::Chase);
}

TEST(Kickler, SpriteShowsTheWindupByTimer) {
    using Mode = Kickler::Mode;
    struct Case {
        Mode mode;
        float timer;
        int cell;
    };
    const Case cases[] = {
        {Mode::Wander, 0.3f, 8},     {Mode::Chase, 0.1f, 8},       {Mode::Windup, 0.6f, 8},
        {Mode::Windup, 0.5f, 8},     {Mode::Windup, 0.4375f, 8},   {Mode::Windup, 0.437f, 9},
        {Mode::Windup, 0.3125f, 9},  {Mode::Windup, 0.312f, 10},   {Mode::Windup, 0.1875f, 10},
        {Mode::Windup, 0.187f, 11},  {Mode::Windup, 0.0625f, 11},  {Mode::Windup, 0.062f, 12},
        {Mode::Windup, 0.0f, 12},    {Mode::Windup, -0.01f, 12},
    };
    for (const Case& c : cases) {
        Kickler kickler({0, 0}, 0.0f, 1);
        kickler.mode = c.mode;
        kickler.timer = c.timer;
        EXPECT_EQ(kickler.sprite(), c.cell) << "mode " << static_cast<int>(c.mode) << ", timer " << c.timer;
    }
}
