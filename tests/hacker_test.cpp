// The Hacker: its shoves, the order and timing of its glitch draws, the ageing of the glitches,
// its turn toward the mirrored player and its animation.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "bodies.h"
#include "hacker.h"
#include "player.h"
#include "util.h"

namespace {

// Its picture at fraction u of the glitch period, for the drawing tests of every body.
const harness::Pose<Hacker> kPose{[](Hacker& hacker, float u) {
    hacker.glitch_timer = Hacker::kGlitchPeriod * u;
    return hacker.sprite();
}};

constexpr uint32_t kSeed = 987654321;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0x000000FF;

// One glitch's draws as the game orders them: colour, x, y, width, height, life.
Hacker::Glitch reference_glitch(std::mt19937& ref) {
    Hacker::Glitch g{};
    g.color = Util::uniform(ref, 0.0f, 1.0f) < 0.5f ? kWhite : kBlack;
    g.x = Util::uniform_int(ref, 0, 1280);
    g.y = Util::uniform_int(ref, 0, 720);
    g.width = Util::uniform_int(ref, 640, 1280);
    g.height = Util::uniform_int(ref, 4, 12);
    g.time_left = Util::uniform(ref, 0.1f, 0.3f);
    return g;
}

void expect_glitch(const Hacker::Glitch& got, const Hacker::Glitch& want) {
    EXPECT_EQ(got.color, want.color);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.time_left, want.time_left);
}

}  // namespace

TEST(HackerTest, ShovesOnItsFirstFrameWithTimeOnly) {
    // The mirrored player lies straight ahead, so the facing stays 0.
    Player player;
    player.pos = {-100.0f, 0.0f};

    Hacker still({0.0f, 0.0f}, 0.0f, kSeed);
    still.update(0.0f, player);
    EXPECT_EQ(still.vel, vec2{});
    EXPECT_EQ(still.dash_timer, 0.0f);
    std::mt19937 untouched(kSeed);
    EXPECT_EQ(still.rng(), untouched());

    Hacker moving({0.0f, 0.0f}, 0.0f, kSeed);
    const float dt = 0.01f;
    moving.update(dt, player);
    // Thrust 100 / 0.2 = 500 px/s^2 for the frame, damped, then the shove of 100 on top.
    EXPECT_FLOAT_EQ(moving.vel.x, 500.0f * dt * 0.95f + 100.0f);
    std::mt19937 ref(kSeed);
    EXPECT_EQ(moving.dash_timer, -dt + Util::uniform(ref, 0.5f, 4.2f));
}

TEST(HackerTest, DrawsTheShoveThenEachGlitchInOrder) {
    Hacker hacker({50.0f, -30.0f}, 0.3f, kSeed);
    Player player;
    player.pos = {20.0f, 10.0f};
    const float dt = 0.02f;

    std::mt19937 ref(kSeed);
    float dash_timer = 0.0f - dt + Util::uniform(ref, 0.5f, 4.2f);
    std::vector<Hacker::Glitch> want;
    for (int frame = 0; frame < 3; ++frame) {
        // Just short of the half second, so this frame adds a glitch.
        hacker.glitch_timer = 0.49f;
        hacker.update(dt, player);
        if (frame > 0) dash_timer -= dt;
        for (Hacker::Glitch& g : want) g.time_left -= dt;
        want.push_back(reference_glitch(ref));
        want.back().time_left -= dt;

        SCOPED_TRACE(testing::Message() << "frame " << frame);
        EXPECT_EQ(hacker.dash_timer, dash_timer);
        EXPECT_EQ(hacker.glitch_timer, 0.49f + dt - 0.5f);
        ASSERT_EQ(hacker.glitches.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) expect_glitch(hacker.glitches[i], want[i]);
    }
}

TEST(HackerTest, GlitchDrawsFollowTheirOrderAndBounds) {
    Hacker hacker({0.0f, 0.0f}, 0.0f, kSeed);
    std::mt19937 ref(kSeed);
    int white = 0, tallest = 0, shortest = 0;
    for (int i = 0; i < 2000; ++i) hacker.add_random_glitch();
    ASSERT_EQ(hacker.glitches.size(), 2000u);
    for (const Hacker::Glitch& g : hacker.glitches) {
        SCOPED_TRACE(testing::Message() << "glitch " << &g - hacker.glitches.data());
        expect_glitch(g, reference_glitch(ref));
        if (HasFailure()) break;
        EXPECT_TRUE(g.color == kWhite || g.color == kBlack);
        EXPECT_TRUE(g.x >= 0 && g.x <= 1280 && g.y >= 0 && g.y <= 720) << g.x << ", " << g.y;
        EXPECT_TRUE(g.width >= 640 && g.width <= 1280) << g.width;
        EXPECT_TRUE(g.height >= 4 && g.height <= 12) << g.height;
        EXPECT_TRUE(g.time_left >= 0.1f && g.time_left < 0.3f) << g.time_left;
        white += g.color == kWhite;
        tallest += g.height == 12;
        shortest += g.height == 4;
    }
    // Both colours about equally often; both ends of the height range included.
    EXPECT_GT(white, 900);
    EXPECT_LT(white, 1100);
    EXPECT_GT(tallest, 0);
    EXPECT_GT(shortest, 0);
}

TEST(HackerTest, GlitchComesOnlyOnceMoreThanHalfASecondHasPassed) {
    Hacker hacker({0.0f, 0.0f}, 0.0f, kSeed);
    hacker.dash_timer = 100.0f;
    hacker.glitch_timer = 0.25f;
    hacker.update(0.25f, Player{});
    // Exactly half a second: no glitch yet, no draw taken, the last cell of the loop.
    EXPECT_EQ(hacker.glitch_timer, 0.5f);
    EXPECT_TRUE(hacker.glitches.empty());
    EXPECT_EQ(hacker.sprite(), 23);
    std::mt19937 ref(kSeed);
    std::mt19937 copy = hacker.rng;
    EXPECT_EQ(copy(), ref());

    hacker.update(1.0f / 64.0f, Player{});
    EXPECT_EQ(hacker.glitch_timer, 1.0f / 64.0f);
    EXPECT_EQ(hacker.glitches.size(), 1u);
}

TEST(HackerTest, LongFrameAddsOneGlitchAndTheRestAddsAnotherNextFrame) {
    Hacker hacker({0.0f, 0.0f}, 0.0f, kSeed);
    hacker.dash_timer = 100.0f;  // keeps the shove draws out of the sequence
    std::mt19937 ref(kSeed);

    hacker.update(1.2f, Player{});
    reference_glitch(ref);  // added and gone within the frame: it lives at most 0.3 s
    EXPECT_TRUE(hacker.glitches.empty());
    EXPECT_EQ(hacker.glitch_timer, 1.2f - 0.5f);

    hacker.update(0.02f, Player{});
    EXPECT_EQ(hacker.glitch_timer, 1.2f - 0.5f + 0.02f - 0.5f);
    Hacker::Glitch second = reference_glitch(ref);
    second.time_left -= 0.02f;
    ASSERT_EQ(hacker.glitches.size(), 1u);
    expect_glitch(hacker.glitches[0], second);
}

TEST(HackerTest, GlitchShorterThanTheFrameIsAddedAndRemovedInTheSameUpdate) {
    std::mt19937 ref(kSeed);
    const Hacker::Glitch drawn = reference_glitch(ref);
    struct Case {
        const char* name;
        float dt;
        bool shows;
    };
    const Case cases[] = {
        {"frame as long as the glitch", drawn.time_left, false},
        {"frame longer than the glitch", drawn.time_left + 0.05f, false},
        {"frame just shorter than the glitch", std::nextafter(drawn.time_left, 0.0f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hacker hacker({0.0f, 0.0f}, 0.0f, kSeed);
        hacker.dash_timer = 100.0f;
        hacker.glitch_timer = 0.5f;
        hacker.update(c.dt, Player{});
        EXPECT_EQ(hacker.glitch_timer, 0.5f + c.dt - 0.5f);  // the glitch was added either way
        ASSERT_EQ(hacker.glitches.size(), c.shows ? 1u : 0u);
        if (c.shows) {
            EXPECT_GT(hacker.glitches[0].time_left, 0.0f);
        }
    }
}

TEST(HackerTest, GlitchesAgeAndExpireKeepingTheirOrder) {
    Hacker hacker({0.0f, 0.0f}, 0.0f, kSeed);
    hacker.dash_timer = 100.0f;
    hacker.glitches = {
        {kWhite, 1, 0, 640, 4, 0.3f},
        {kBlack, 2, 0, 640, 4, 0.05f},
        {kBlack, 3, 0, 640, 4, 0.1f},  // reaches exactly 0 and goes
        {kWhite, 4, 0, 640, 4, 0.2f},
    };
    hacker.update(0.1f, Player{});
    ASSERT_EQ(hacker.glitches.size(), 2u);
    EXPECT_EQ(hacker.glitches[0].x, 1);
    EXPECT_EQ(hacker.glitches[0].time_left, 0.3f - 0.1f);
    EXPECT_EQ(hacker.glitches[1].x, 4);
    EXPECT_EQ(hacker.glitches[1].time_left, 0.2f - 0.1f);
}

TEST(HackerTest, TurnsTowardThePlayerMirroredThroughTheCentre) {
    struct Case {
        const char* name;
        vec2 pos;
        float angle;
        vec2 player;
        float dt;
        float facing;
    };
    const Case cases[] = {
        // A turn of up to pi per frame reaches the bearing of the mirrored point (0, -50).
        {"mirrored point", {100.0f, 0.0f}, 0.0f, {0.0f, 50.0f}, 2.0f, std::atan2(-50.0f, -100.0f)},
        // The origin mirrors to itself.
        {"player at the centre", {0.0f, 100.0f}, 0.0f, {0.0f, 0.0f}, 2.0f, -1.5707964f},
        // The mirrored point (100, 0) lies at bearing 0: a turn of pi/2 per second.
        {"limited turn", {0.0f, 0.0f}, 1.0f, {-100.0f, 0.0f}, 0.1f, 1.0f - 1.5707964f * 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hacker hacker(c.pos, c.angle, kSeed);
        Player player;
        player.pos = c.player;
        hacker.update(c.dt, player);
        EXPECT_NEAR(hacker.angle, c.facing, 1e-6f);
    }
}

TEST(HackerTest, AnimationFollowsTheGlitchTimer) {
    struct Case {
        float glitch_timer;
        int cell;
    };
    const Case cases[] = {
        {0.0f, 16},
        {0.03f, 16},         // 0.42 rounds down
        {0.04f, 17},         // 0.56 rounds up
        {2.5f / 14.0f, 19},  // 2.5: halves away from zero, not to even
        {0.25f, 20},         // 3.5
        {0.49f, 23},
        {0.5f, 23},
        {0.7f, 23},
    };
    for (const Case& c : cases) {
        Hacker hacker({0.0f, 0.0f}, 0.0f, kSeed);
        hacker.glitch_timer = c.glitch_timer;
        EXPECT_EQ(hacker.sprite(), c.cell) << "glitch_timer " << c.glitch_timer;
    }
    // The frame that adds a glitch starts the loop again.
    Hacker hacker({0.0f, 0.0f}, 0.0f, kSeed);
    hacker.glitch_timer = 0.49f;
    hacker.update(0.02f, Player{});
    EXPECT_EQ(hacker.sprite(), 16);
}
