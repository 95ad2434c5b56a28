// Where each body's picture lands: the cell it shows, centred on its position rounded halves away
// from zero, and nothing drawn around it; and the Hacker's bars over the whole picture.

#include <gtest/gtest.h>

#include <cmath>

#include "bodies.h"
#include "content.h"
#include "hacker.h"
#include "harness.h"

namespace {

using harness::cell_colour;
constexpr uint32_t kBlack = 0x000000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Positions on the halves both ways, which round away from zero, and one off them.
constexpr vec2 kPositions[] = {{2.5f, -2.5f}, {-2.5f, 2.5f}, {100.4f, -99.6f}, {-100.5f, 200.5f}};

class BodyDraw : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        harness::write_cell_sheet();
    }
    harness::ScratchDir scratch;
};

TEST_F(BodyDraw, EachBodyShowsItsCellsOnItsRoundedPosition) {
    for (const harness::BodyCase& c : harness::body_cases()) {
        for (const vec2 pos : kPositions) {
            SCOPED_TRACE(testing::Message() << c.kind.name << " at " << pos.x << ", " << pos.y);
            const auto body = c.make(pos);
            const int cell = c.pose(*body, 0.5f);
            graphics->clear();
            body->draw(*graphics, 1.0f);
            // The picture's top-left corner: the rounded position less half its size.
            const int size = c.kind.size();
            const int left = 640 + static_cast<int>(std::lround(pos.x)) - size / 2;
            const int top = 360 + static_cast<int>(std::lround(pos.y)) - size / 2;
            for (int row = 0; row < c.kind.span; ++row)
                for (int column = 0; column < c.kind.span; ++column) {
                    const int x = left + 32 * column, y = top + 32 * row;
                    const int n = cell + row * Content::kSheetColumns + column;
                    EXPECT_EQ(pixel(x, y), cell_colour(n)) << x << ", " << y;
                    EXPECT_EQ(pixel(x + 31, y + 31), cell_colour(n)) << x << ", " << y;
                }
            EXPECT_EQ(pixel(left - 1, top), kBlack);
            EXPECT_EQ(pixel(left, top - 1), kBlack);
            EXPECT_EQ(pixel(left + size, top + size - 1), kBlack);
            EXPECT_EQ(pixel(left + size - 1, top + size), kBlack);
        }
    }
}

TEST_F(BodyDraw, HackerOverlayPaintsTheBarsInPictureCoordinatesInOrder) {
    constexpr uint32_t kGrey = 0x404040FF;
    graphics->clear(kGrey);
    // Away from the centre: the bars do not follow the body.
    Hacker hacker({200.0f, -100.0f}, 0.0f, 1);
    hacker.glitches = {
        {kWhite, 100, 200, 640, 4, 0.2f},
        {kBlack, 400, 202, 700, 12, 0.2f},  // over the first where they cross
        {kWhite, 1280, 600, 1280, 12, 0.2f},  // wholly right of the picture
    };
    hacker.draw_overlay(*graphics);

    const struct {
        int x, y;
        uint32_t colour;
    } probes[] = {
        // The first bar, 640 x 4 from (100, 200).
        {100, 200, kWhite}, {99, 200, kGrey}, {100, 199, kGrey}, {739, 201, kWhite}, {740, 201, kGrey}, {100, 204, kGrey},
        // The second, 700 x 12 from (400, 202), over the first.
        {400, 202, kBlack}, {399, 202, kWhite}, {1099, 213, kBlack}, {1100, 213, kGrey}, {1099, 214, kGrey},
        // The third starts at the right edge: nothing of it shows.
        {1279, 600, kGrey}, {1279, 611, kGrey},
    };
    for (const auto& p : probes) EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.x << ", " << p.y;
}

}  // namespace
