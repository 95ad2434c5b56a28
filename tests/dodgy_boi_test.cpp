// The Dodgy Boi: its targets near the rim, the dodge with its inclusive bounds and strict speed
// test, the jump's direction and its half-second gate.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "dodgy_boi.h"
#include "player.h"
#include "util.h"

namespace {

constexpr uint32_t kSeed = 20240611;

// The target draws as the game orders them: the radius, then the bearing.
vec2 reference_pos(std::mt19937& ref) {
    const float r = Util::uniform(ref, 250.0f, 300.0f);
    const float theta = Util::uniform(ref, 0.0f, 6.2831855f);
    return {r * Util::cos(theta), r * Util::sin(theta)};
}

// The player's body placed and moving as a case needs.
struct PlayerAt : Player {
    PlayerAt(vec2 at, vec2 moving) {
        pos = at;
        vel = moving;
    }
};

// Runs one update of boi beside a twin in the same state whose player stands still at the same
// place, and returns the velocity the dodge added. Anything else the dodge changed is a fault.
vec2 dodge_in_update(DodgyBoi& boi, const Player& player, float dt) {
    DodgyBoi twin(boi.pos, boi.angle, 0);
    twin.vel = boi.vel;
    twin.rng = boi.rng;
    twin.target = boi.target;
    twin.jump_timer = boi.jump_timer;
    const PlayerAt calm(player.pos, {});
    boi.update(dt, player);
    twin.update(dt, calm);
    EXPECT_EQ(boi.pos, twin.pos);
    EXPECT_EQ(boi.angle, twin.angle);
    EXPECT_EQ(boi.target, twin.target);
    return boi.vel - twin.vel;
}

}  // namespace

TEST(DodgyBoiTest, TargetsComeFromItsOwnDrawsInTheBandNearTheRim) {
    DodgyBoi boi({10.0f, 20.0f}, 1.0f, kSeed);
    std::mt19937 ref(kSeed);
    EXPECT_EQ(boi.target, reference_pos(ref));
    for (int i = 0; i < 2000; ++i) {
        const vec2 p = boi.random_pos();
        ASSERT_EQ(p, reference_pos(ref)) << "draw " << i;
        const float r = std::sqrt(length_squared(p));
        EXPECT_GE(r, 250.0f - 1e-3f);
        EXPECT_LT(r, 300.0f);
    }
}

// With dt = 0 the body does not move, so d is exactly the offset set up here.
TEST(DodgyBoiTest, DodgeBounds) {
    struct Case {
        const char* name;
        vec2 d;           // the Dodgy Boi's position minus the player's
        vec2 player_vel;
        bool jumps;
    };
    const Case cases[] = {
        {"charged straight at", {20.0f, 0.0f}, {600.0f, 0.0f}, true},
        {"exactly 50 px away", {50.0f, 0.0f}, {600.0f, 0.0f}, true},
        {"exactly 50 px away along y", {0.0f, -50.0f}, {0.0f, -600.0f}, true},
        {"just beyond 50 px", {50.0001f, 0.0f}, {600.0f, 0.0f}, false},
        {"exactly pi/4 off, one side", {10.0f, 10.0f}, {600.0f, 0.0f}, true},
        {"exactly pi/4 off, other side", {10.0f, -10.0f}, {600.0f, 0.0f}, true},
        {"just beyond pi/4", {10.0f, 10.001f}, {600.0f, 0.0f}, false},
        {"across the -pi/pi seam", {-20.0f, -1.0f}, {-600.0f, 0.0f}, true},
        {"behind the player", {-20.0f, 0.0f}, {600.0f, 0.0f}, false},
        {"beside the player", {0.0f, 20.0f}, {600.0f, 0.0f}, false},
        {"player at exactly 500 px/s", {20.0f, 0.0f}, {500.0f, 0.0f}, false},
        {"player at exactly 500 px/s diagonally", {12.0f, 16.0f}, {300.0f, 400.0f}, false},
        {"player just above 500 px/s", {20.0f, 0.0f}, {500.0001f, 0.0f}, true},
    };
    const vec2 player_pos{100.0f, -40.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DodgyBoi boi(player_pos + c.d, 2.0f, kSeed);
        const vec2 jump = dodge_in_update(boi, PlayerAt(player_pos, c.player_vel), 0.0f);
        if (c.jumps) {
            // A quarter turn of d from +x toward +y, whatever the facing.
            const float theta = std::atan2(c.d.x, -c.d.y);
            EXPECT_FLOAT_EQ(jump.x, 500.0f * std::cos(theta));
            EXPECT_FLOAT_EQ(jump.y, 500.0f * std::sin(theta));
        } else {
            EXPECT_EQ(jump, vec2{});
        }
    }
}

TEST(DodgyBoiTest, JumpsToThePositiveQuarterTurnSideOfTheCharge) {
    // Player charging along +x at a body straight ahead: the jump goes toward +y (down).
    DodgyBoi boi({30.0f, 0.0f}, -2.5f, kSeed);
    const vec2 down = dodge_in_update(boi, PlayerAt({0.0f, 0.0f}, {700.0f, 0.0f}), 0.0f);
    EXPECT_NEAR(down.x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(down.y, 500.0f);
    // Charging along +y: the jump goes toward -x.
    DodgyBoi other({0.0f, 30.0f}, 0.7f, kSeed);
    const vec2 left = dodge_in_update(other, PlayerAt({0.0f, 0.0f}, {0.0f, 700.0f}), 0.0f);
    EXPECT_FLOAT_EQ(left.x, -500.0f);
    EXPECT_NEAR(left.y, 0.0f, 1e-3f);
}

TEST(DodgyBoiTest, DodgeMeasuresFromThePositionAfterTheFramesMove) {
    // Facing -x at 60 px/s: this frame's move takes it from 57 px to 49 px from the player.
    DodgyBoi boi({0.0f, 0.0f}, 3.1415927f, kSeed);
    boi.vel = {-60.0f, 0.0f};
    const vec2 jump = dodge_in_update(boi, PlayerAt({-57.0f, 0.0f}, {600.0f, 0.0f}), 0.1f);
    EXPECT_NEAR(std::sqrt(length_squared(jump)), 500.0f, 1e-2f);
}

TEST(DodgyBoiTest, JumpsAtMostOncePerHalfSecond) {
    // A player charging along +x from 20 px behind it on every frame: 1/64 s frames, so the half
    // second is exactly 32 frames.
    const float dt = 1.0f / 64.0f;
    DodgyBoi boi({0.0f, 0.0f}, 0.0f, kSeed);
    std::vector<int> jump_frames;
    for (int frame = 0; frame < 70; ++frame) {
        const vec2 jump = dodge_in_update(boi, PlayerAt(boi.pos - vec2{20.0f, 0.0f}, {600.0f, 0.0f}), dt);
        if (length_squared(jump) > 0.0f) {
            jump_frames.push_back(frame);
            EXPECT_NEAR(std::sqrt(length_squared(jump)), 500.0f, 1e-2f) << "frame " << frame;
        }
    }
    EXPECT_EQ(jump_frames, (std::vector<int>{0, 32, 64}));
}

TEST(DodgyBoiTest, RenewsItsTargetOnlyWithinSevenPixels) {
    struct Case {
        vec2 offset;
        bool renews;
    };
    const Case cases[] = {{{6.9f, 0.0f}, true}, {{0.0f, -6.99f}, true}, {{7.0f, 0.0f}, false}, {{0.0f, 7.0f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        std::mt19937 ref(kSeed);
        const vec2 first = reference_pos(ref);
        const vec2 second = reference_pos(ref);
        DodgyBoi boi(first + c.offset, 0.0f, kSeed);
        boi.update(0.0f, Player{});
        EXPECT_EQ(boi.target, c.renews ? second : first);
    }
}

TEST(DodgyBoiTest, ThrustsAlongTheOldFacingThenTurnsTwoTurnsPerSecond) {
    DodgyBoi boi({0.0f, 0.0f}, 0.0f, kSeed);
    boi.target = {0.0f, -280.0f};
    const float dt = 0.01f;
    boi.update(dt, Player{});
    // 10 / 0.05 = 200 px/s^2 along +x, the facing before the turn.
    EXPECT_FLOAT_EQ(boi.pos.x, 200.0f * dt * dt);
    EXPECT_EQ(boi.pos.y, 0.0f);
    EXPECT_FLOAT_EQ(boi.vel.x, 200.0f * dt * 0.95f);
    EXPECT_FLOAT_EQ(boi.angle, -12.566371f * dt);
}
