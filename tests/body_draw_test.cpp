// Where each body's picture lands: the cell it shows, centred on its position rounded halves away
// from zero, and nothing drawn around it; and the Hacker's bars over the whole picture.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dizzy_jon.h"
#include "dodgy_boi.h"
#include "hacker.h"
#include "harness.h"
#include "kickler.h"
#include "pawn.h"
#include "player.h"
#include "pusher.h"

namespace {

using harness::cell_colour;
constexpr uint32_t kBlack = 0x000000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

using Body = std::unique_ptr<Entity>;

// A cell of the test sheet placed at an offset from the picture's top-left corner.
struct Placed {
    int dx, dy, cell;
};

struct BodyCase {
    const char* name;
    Body (*make)();  // the body, placed and in the state it is drawn in
    int left, top;  // the picture's top-left corner: the rounded position less half its size
    int size;
    std::vector<Placed> cells;
};

Body player_at(vec2 pos) {
    auto player = std::make_unique<Player>();
    player->pos = pos;
    return player;
}

Body jon_at_phase(float phase) {
    auto jon = std::make_unique<DizzyJon>(vec2{-0.5f, 200.5f}, 0.0f);
    jon->phase = phase;
    return jon;
}

const BodyCase kBodies[] = {
    {"player, halves away from zero", [] { return player_at({2.5f, -2.5f}); }, 640 + 3 - 16, 360 - 3 - 16, 32, {{0, 0, 0}}},
    {"player, halves the other way", [] { return player_at({-2.5f, 2.5f}); }, 640 - 3 - 16, 360 + 3 - 16, 32, {{0, 0, 0}}},
    {"player, off the halves", [] { return player_at({100.4f, -99.6f}); }, 640 + 100 - 16, 360 - 100 - 16, 32, {{0, 0, 0}}},
    {"Pawn, cell 4", []() -> Body { return std::make_unique<Pawn>(vec2{2.5f, -2.5f}, 0.0f, 1); },
     640 + 3 - 16, 360 - 3 - 16, 32, {{0, 0, 4}}},
    {"Pusher, four cells meeting at its position", []() -> Body { return std::make_unique<Pusher>(vec2{-2.5f, 2.5f}, 0.0f); },
     640 - 3 - 32, 360 + 3 - 32, 64, {{0, 0, 6}, {32, 0, 7}, {0, 32, 14}, {32, 32, 15}}},
    {"Kickler winding up, cell 10",
     []() -> Body {
         auto kickler = std::make_unique<Kickler>(vec2{-100.5f, 40.5f}, 0.0f, 1);
         kickler->mode = Kickler::Mode::Windup;
         kickler->timer = 0.25f;
         return kickler;
     },
     640 - 101 - 16, 360 + 41 - 16, 32, {{0, 0, 10}}},
    {"Dodgy Boi, cell 5", []() -> Body { return std::make_unique<DodgyBoi>(vec2{10.5f, -20.5f}, 1.0f, 1); },
     640 + 11 - 16, 360 - 21 - 16, 32, {{0, 0, 5}}},
    {"Dizzy Jon at the start of its loop", [] { return jon_at_phase(0.0f); }, 640 - 1 - 16, 360 + 201 - 16, 32, {{0, 0, 24}}},
    {"Dizzy Jon half way", [] { return jon_at_phase(0.5f); }, 640 - 1 - 16, 360 + 201 - 16, 32, {{0, 0, 32}}},
    {"Dizzy Jon at the end of its loop", [] { return jon_at_phase(1.0f); }, 640 - 1 - 16, 360 + 201 - 16, 32, {{0, 0, 39}}},
    {"Hacker, cell 16 + round(3.5)",
     []() -> Body {
         auto hacker = std::make_unique<Hacker>(vec2{100.5f, -0.5f}, 0.0f, 1);
         hacker->glitch_timer = 0.25f;
         return hacker;
     },
     640 + 101 - 16, 360 - 1 - 16, 32, {{0, 0, 20}}},
};

class BodyDraw : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        harness::write_cell_sheet();
    }
    harness::ScratchDir scratch;
};

TEST_F(BodyDraw, EachBodyShowsItsCellsOnItsRoundedPosition) {
    for (const BodyCase& c : kBodies) {
        SCOPED_TRACE(c.name);
        graphics->clear();
        c.make()->draw(*graphics);
        for (const Placed& p : c.cells) {
            const int x = c.left + p.dx, y = c.top + p.dy;
            EXPECT_EQ(pixel(x, y), cell_colour(p.cell)) << x << ", " << y;
            EXPECT_EQ(pixel(x + 31, y + 31), cell_colour(p.cell)) << x << ", " << y;
        }
        EXPECT_EQ(pixel(c.left - 1, c.top), kBlack);
        EXPECT_EQ(pixel(c.left, c.top - 1), kBlack);
        EXPECT_EQ(pixel(c.left + c.size, c.top + c.size - 1), kBlack);
        EXPECT_EQ(pixel(c.left + c.size - 1, c.top + c.size), kBlack);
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
