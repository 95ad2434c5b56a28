// The player's body: its charge and its reset.

#include <gtest/gtest.h>

#include "config.h"
#include "player.h"

TEST(Player, ChargesAddAlongTheFacingWithoutMovingIt) {
    Player player;
    player.pos = {10, -20};
    player.angle = 0.6435011f;  // the direction (4, 3)/5
    player.charge();
    player.charge();
    // Each charge adds 500 along the facing, so two give 1000 * (0.8, 0.6) = (800, 600); the
    // rounded angle is why these two checks allow a tolerance.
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
    // A charge from rest at angle 0 gives exactly (500, 0), so any speed or angle left over from
    // before the reset would show here.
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
