// The player's body: its charge, its reset and where it is drawn.

#include <gtest/gtest.h>

#include "config.h"
#include "harness.h"
#include "player.h"

TEST(Player, ChargesAddAlongTheFacingWithoutMovingIt) {
    Player player;
    player.pos = {10, -20};
    player.angle = 0.6435011f;  // the direction (4, 3)/5
    player.charge();
    player.charge();
    EXPECT_NEAR(player.vel.x, 800.0f, 1e-3f);
    EXPECT_NEAR(player.vel.y, 600.0f, 1e-3f);
    EXPECT_EQ(player.pos, (vec2{10, -20}));
    EXPECT_EQ(player.angle, 0.6435011f);
}

TEST(Player, ResetPutsItAtTheCentreAtRestFacingRight) {
    Player player;
    player.pos = {120, 80};
    player.vel = {-30, 45};
    player.angle = -2.5f;
    player.reset();
    EXPECT_EQ(player.pos, (vec2{0, 0}));
    EXPECT_EQ(player.vel, (vec2{0, 0}));
    EXPECT_EQ(player.angle, 0.0f);
    EXPECT_EQ(player.mass, 1.0f);
    player.charge();
    EXPECT_EQ(player.vel, (vec2{500, 0}));
}

TEST(Player, ShapeIsItsCircle) {
    Player player;
    player.pos = {3, -4};
    const Circle c = player.shape();
    EXPECT_EQ(c.center, (vec2{3, -4}));
    EXPECT_EQ(c.radius, 15.0f);
}

namespace {

// A sheet of 8 x 2 cells, each one flat colour that names the cell.
using harness::cell_colour;

class PlayerDraw : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        harness::write_cell_sheet();
    }
    harness::ScratchDir scratch;
};

}  // namespace

TEST_F(PlayerDraw, CellZeroLandsOnTheRoundedPositionHalvesAwayFromZero) {
    struct Case {
        vec2 pos;
        int left, top;
    };
    const Case cases[] = {
        {{2.5f, -2.5f}, 640 + 3 - 16, 360 - 3 - 16},
        {{-2.5f, 2.5f}, 640 - 3 - 16, 360 + 3 - 16},
        {{100.4f, -99.6f}, 640 + 100 - 16, 360 - 100 - 16},
    };
    constexpr uint32_t kBlack = 0x000000FF;
    for (const Case& c : cases) {
        graphics->clear();
        Player player;
        player.pos = c.pos;
        player.draw(*graphics);
        SCOPED_TRACE(testing::Message() << "at " << c.pos.x << ", " << c.pos.y);
        EXPECT_EQ(pixel(c.left, c.top), cell_colour(0));
        EXPECT_EQ(pixel(c.left + 31, c.top + 31), cell_colour(0));
        EXPECT_EQ(pixel(c.left - 1, c.top), kBlack);
        EXPECT_EQ(pixel(c.left, c.top - 1), kBlack);
        EXPECT_EQ(pixel(c.left + 32, c.top + 31), kBlack);
        EXPECT_EQ(pixel(c.left + 31, c.top + 32), kBlack);
    }
}
