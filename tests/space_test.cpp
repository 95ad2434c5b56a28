// The starfield: stars made from the seed, their colours, their flight toward the viewer and
// how they are projected, faded and plotted.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>

#include "harness.h"
#include "space.h"
#include "util.h"

namespace {

bool same_star(const Space::Star& a, const Space::Star& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.color == b.color;
}

bool same_stars(const Space& a, const Space& b) {
    const auto& sa = a.star_list();
    const auto& sb = b.star_list();
    if (sa.size() != sb.size()) return false;
    for (std::size_t i = 0; i < sa.size(); ++i)
        if (!same_star(sa[i], sb[i])) return false;
    return true;
}

uint32_t channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

}  // namespace

TEST(Space, SeedGivesTheStarsAndOnlyItsLow32BitsCount) {
    const Space a(42), b(42), high(42 + (1ull << 32)), other(43);
    ASSERT_EQ(a.star_list().size(), 3000u);
    EXPECT_TRUE(same_stars(a, b));
    EXPECT_TRUE(same_stars(a, high));
    EXPECT_FALSE(same_stars(a, other));
}

TEST(Space, EachStarTakesFourDrawsXYZThenHue) {
    const Space space(0xABCD00000000ull | 2718u);
    std::mt19937 ref(2718);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Space::Star& star = space.star_list()[i];
        EXPECT_EQ(star.x, Util::uniform(ref, -1280.0f, 1280.0f));
        EXPECT_EQ(star.y, Util::uniform(ref, -720.0f, 720.0f));
        EXPECT_EQ(star.z, Util::uniform(ref, 0.0f, 1000.0f));
        EXPECT_EQ(star.color, Space::hue_color(Util::uniform(ref, 0.0f, 360.0f)));
    }
}

TEST(Space, StarsLieInTheFieldAndArePaleTints) {
    const Space space(31337);
    EXPECT_EQ(space.field_depth(), 1000.0f);
    for (const Space::Star& star : space.star_list()) {
        ASSERT_TRUE(star.x >= -1280.0f && star.x < 1280.0f) << star.x;
        ASSERT_TRUE(star.y >= -720.0f && star.y < 720.0f) << star.y;
        ASSERT_TRUE(star.z > 0.0f && star.z <= 1000.0f) << star.z;
        for (int shift : {24, 16, 8}) ASSERT_GE(channel(star.color, shift), 204u) << std::hex << star.color;
        ASSERT_EQ(channel(star.color, 0), 255u);
    }
}

TEST(Space, HueColourRisesOneChannelPerSectorAndWrapsSmoothly) {
    struct Case {
        float hue;
        uint32_t colour;
    };
    const Case cases[] = {
        {0.0f, 0xFFCCCCFF},
        {std::nextafter(360.0f, 0.0f), 0xFFCCCCFF},  // the wrap meets hue 0
        {30.0f, 0xFFE6CCFF},   // 229.5 rounds up to 230
        {45.0f, 0xFFF2CCFF},
        {60.0f, 0xFFFFCCFF},
        {90.0f, 0xE6FFCCFF},
        {150.0f, 0xCCFFE6FF},
        {210.0f, 0xCCE6FFFF},
        {270.0f, 0xE6CCFFFF},
        {330.0f, 0xFFCCE6FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Space::hue_color(c.hue), c.colour) << "hue " << c.hue << " gave " << std::hex << Space::hue_color(c.hue);
}

TEST(Space, UpdateBringsStarsCloserAndSendsPassedOnesToTheFarEnd) {
    const Space original(9);
    Space space(9);
    space.update(0.0f);
    EXPECT_TRUE(same_stars(space, original));

    // 276 units a second: half a second is 138 units.
    space.update(0.5f);
    int wrapped = 0;
    for (std::size_t i = 0; i < original.star_list().size(); ++i) {
        const Space::Star& before = original.star_list()[i];
        const Space::Star& after = space.star_list()[i];
        ASSERT_TRUE(before.x == after.x && before.y == after.y && before.color == after.color);
        if (before.z < 138.0f) {
            ++wrapped;
            ASSERT_FLOAT_EQ(after.z, before.z - 138.0f + 1000.0f) << i;
        } else {
            ASSERT_FLOAT_EQ(after.z, before.z - 138.0f) << i;
        }
    }
    EXPECT_GT(wrapped, 0);

    // Running time backward wraps at the far end the same way.
    space.update(-0.5f);
    for (std::size_t i = 0; i < original.star_list().size(); ++i)
        ASSERT_NEAR(space.star_list()[i].z, original.star_list()[i].z, 1e-3f) << i;
}

TEST(Space, StarBroughtExactlyToDepthZeroGoesToTheFarEnd) {
    // Depth 0 has no pixel, and a star there would wait a whole crossing to be seen again.
    Space space(77);
    // A star whose whole depth is one step of exactly representable travel.
    std::size_t index = 0;
    float dt = 0.0f;
    for (; index < space.star_list().size(); ++index) {
        const float z = space.star_list()[index].z;
        dt = z / 276.0f;
        if (z > 0.0f && z - 276.0f * dt == 0.0f) break;
    }
    ASSERT_LT(index, space.star_list().size());
    space.update(dt);
    const Space::Star& star = space.star_list()[index];
    EXPECT_EQ(star.z, 1000.0f);
    EXPECT_TRUE(space.project(star).has_value());
}

TEST(Space, AStepOfAnyLengthLeavesEveryStarInTheField) {
    // A star behind the viewer, or at its eye, would be projected mirrored through the centre:
    // one wrap left stars there after any step over 1000 / 276 = 3.62 s.
    const Space original(2024);
    for (float seconds : {3.7f, 10.0f, 3600.0f, -10.0f}) {
        SCOPED_TRACE(seconds);
        Space space(2024);
        space.update(seconds);
        const float travel = 276.0f * seconds;
        for (std::size_t i = 0; i < space.star_list().size(); ++i) {
            const float z = space.star_list()[i].z;
            ASSERT_TRUE(z > 0.0f && z <= 1000.0f) << "star " << i << " at depth " << z;
            // Where it would be had it flown on through a field repeating every 1000 units; at an
            // hour's travel a float's step is 1/16 of a unit.
            const double expected = std::fmod(static_cast<double>(original.star_list()[i].z) - travel, 1000.0);
            const double wrapped = expected <= 0.0 ? expected + 1000.0 : expected;
            ASSERT_NEAR(z, wrapped, 0.07) << "star " << i;
        }
    }
}

TEST(Space, ShadeFadesInFromTheFarEnd) {
    const Space space(1);
    struct Case {
        float z;
        uint32_t alpha;
    };
    const Case cases[] = {
        {0.0f, 255}, {400.0f, 255}, {500.0f, 255}, {750.0f, 128},  // f = 0.5: 127.5 rounds up
        {875.0f, 64}, {999.9f, 0}, {1000.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(space.shade({10, 20, c.z, 0xFFE6CCFF}), 0xFFE6CC00 | c.alpha) << "z " << c.z;
}

TEST(Space, ProjectionMeetsThePictureAtItsCentreAndTruncates) {
    const Space space(1);
    struct Case {
        Space::Star star;
        int x, y;
    };
    const Case cases[] = {
        {{0, 0, 1, 0}, 640, 360},
        {{0, 0, 999, 0}, 640, 360},
        {{100, -50, 420, 0}, 740, 310},
        {{-640.5f, -360.5f, 420, 0}, 0, 0},  // -0.5 truncates toward zero
        {{-700, 100, 210, 0}, -760, 560},
    };
    for (const Case& c : cases) {
        const auto p = space.project(c.star);
        ASSERT_TRUE(p.has_value()) << c.star.x << ", " << c.star.y << ", " << c.star.z;
        EXPECT_EQ(p->x, c.x);
        EXPECT_EQ(p->y, c.y);
    }
    // No pixel at depth 0, or beyond the range of a pixel coordinate.
    const Space::Star none[] = {{5, 5, 0, 0}, {0, 0, 0, 0}, {-5, 0, 0, 0}, {1e9f, 0, 1e-3f, 0}, {0, -1e9f, 1e-3f, 0}};
    for (const Space::Star& star : none)
        EXPECT_FALSE(space.project(star).has_value()) << star.x << ", " << star.y << ", " << star.z;
}

class SpaceDraw : public GraphicsTest {};

TEST_F(SpaceDraw, PlotsEachStarAtItsPointWithItsFadeOverThePicture) {
    constexpr uint32_t kBackground = 0x102030FF;
    graphics->clear(kBackground);
    const Space space(555);
    space.draw(*graphics, 1.0f);

    // Stars alone on their pixel, so no other star blends into what is read back.
    std::map<std::pair<int, int>, int> count;
    for (const Space::Star& star : space.star_list())
        if (const auto p = space.project(star)) ++count[{p->x, p->y}];

    int opaque = 0, faded = 0;
    for (const Space::Star& star : space.star_list()) {
        const auto p = space.project(star);
        if (!p || p->x < 0 || p->x >= 1280 || p->y < 0 || p->y >= 720 || count[{p->x, p->y}] != 1) continue;
        const uint32_t shade = space.shade(star);
        const uint32_t alpha = channel(shade, 0);
        const uint32_t seen = pixel(p->x, p->y);
        SCOPED_TRACE(testing::Message() << "star at " << p->x << ", " << p->y << " alpha " << alpha);
        for (int shift : {24, 16, 8}) {
            const double blended = (channel(shade, shift) * alpha + channel(kBackground, shift) * (255.0 - alpha)) / 255.0;
            ASSERT_NEAR(channel(seen, shift), blended, 2.0);  // the blend truncates twice
        }
        ++(alpha == 255 ? opaque : faded);
    }
    EXPECT_GT(opaque, 100);
    EXPECT_GT(faded, 100);

    // Nothing but the stars: the picture is not cleared or filled.
    EXPECT_EQ(count.count({0, 0}), 0u);
    EXPECT_EQ(pixel(0, 0), kBackground);
}
