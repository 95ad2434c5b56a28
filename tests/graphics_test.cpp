// The colour primitives, pixel for pixel as the software renderer leaves them, and the window
// modes.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "harness.h"

namespace {

using Point = Graphics::Point;
using Pixels = std::set<std::pair<int, int>>;

// Colours are written 0xRRGGBBAA. This one is also what clear() without an argument leaves behind,
// so the tests read it as "nothing drawn here".
constexpr uint32_t kBlack = 0x000000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kHalfWhite = 0xFFFFFF80;

// Each test gets its own cleared picture from the fixture, draws on it and reads a block back. A
// pixel painted opaque black cannot be told from an untouched one, so shapes are drawn in other
// colours.
class Primitives : public GraphicsTest {
protected:
    // Every pixel of the block that is no longer the black background, with its colour.
    std::map<std::pair<int, int>, uint32_t> painted(int x0, int y0, int w, int h) const {
        std::vector<uint32_t> block(static_cast<std::size_t>(w * h));
        const SDL_Rect r{x0, y0, w, h};
        // The pitch of w * 4 bytes packs the rows without gaps, which is what makes y * w + x the
        // right index below. The keys add x0 and y0 back, so expectations are written in screen
        // coordinates.
        SDL_RenderReadPixels(graphics->sdl_renderer(), &r, SDL_PIXELFORMAT_RGBA8888, block.data(), w * 4);
        std::map<std::pair<int, int>, uint32_t> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (block[static_cast<std::size_t>(y * w + x)] != kBlack)
                    out[{x0 + x, y0 + y}] = block[static_cast<std::size_t>(y * w + x)];
        return out;
    }
    // For opaque shapes, where only the covered pixels matter and the colour is known.
    Pixels painted_set(int x0, int y0, int w, int h) const {
        Pixels out;
        for (const auto& [at, colour] : painted(x0, y0, w, h)) out.insert(at);
        return out;
    }
};

// One channel of a half-transparent white over black: 255 * 128 / 255, give or take the
// renderer's rounding.
::testing::AssertionResult is_half_grey(uint32_t colour) {
    // The shifts pick red, green and blue and leave alpha out. The range also catches double
    // drawing: a second half-white on top gives about 128 + 128 * 127 / 255 = 191, far above 0x81.
    for (int shift : {24, 16, 8}) {
        const uint32_t c = (colour >> shift) & 0xFF;
        if (c < 0x7F || c > 0x81) return ::testing::AssertionFailure() << std::hex << colour;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(Primitives, ColoursAreRgbaWithAlphaBlending) {
    graphics->draw_pixel({1, 1}, 0x123456FF);
    EXPECT_EQ(pixel(1, 1), 0x123456FFu) << "red in the top byte, alpha in the low one";

    graphics->draw_pixel({2, 1}, kHalfWhite);
    EXPECT_TRUE(is_half_grey(pixel(2, 1)));

    // Only red may rise to about half. Green and blue have to stay exactly 0, which would fail if
    // the channels were swapped or alpha leaked into a colour.
    graphics->draw_pixel({3, 1}, 0xFF000080);
    const uint32_t red = pixel(3, 1);
    EXPECT_GE(red >> 24, 0x7Fu);
    EXPECT_LE(red >> 24, 0x81u);
    EXPECT_EQ(red & 0x00FFFF00u, 0u);

    graphics->draw_pixel({4, 1}, 0xFFFFFF00);
    EXPECT_EQ(pixel(4, 1), kBlack) << "alpha 0 leaves the picture as it was";

    // Corner b is exclusive, so both calls cover the single pixel (5, 1). Opaque black adds no
    // light of its own, yet it has to wipe out the white beneath it.
    graphics->draw_rect({5, 1}, {6, 2}, kWhite, true);
    graphics->draw_rect({5, 1}, {6, 2}, kBlack, true);
    EXPECT_EQ(pixel(5, 1), kBlack);

    // The clear replaces rather than blends, whatever the alpha.
    graphics->clear(0x20406080);
    // This pixel still held 0x123456FF from the first draw. A blend would have left a mix of the
    // two colours, while a replacement leaves 0x204060 exactly, read back as opaque.
    EXPECT_EQ(pixel(1, 1), 0x204060FFu);
    graphics->clear();
    EXPECT_EQ(pixel(1, 1), kBlack);
}

// The batch used for the starfield must leave exactly the picture of one draw_pixel per point:
// one pixel each, the corners and edges included, blended in order where points meet.
TEST_F(Primitives, BatchedPixelsPaintWhatSeparatePixelsPaint) {
    // Eight points lie inside the picture and six outside, among them the smallest and largest
    // int, where careless coordinate arithmetic would overflow. The pair at (640, 360) tests
    // order: red then green leaves about 64 red and 128 green, and the reverse order would swap
    // those. The smallest int is written as a subtraction because 2147483648 does not fit an int.
    const std::vector<Graphics::Pixel> pixels = {
        {{0, 0}, kWhite},          {{1279, 0}, 0x123456FF},    {{0, 719}, 0xABCDEFFF},  {{1279, 719}, kHalfWhite},
        {{640, 360}, 0xFF000080},  {{640, 360}, 0x00FF0080},   {{641, 360}, 0xFFFFFF00}, {{642, 361}, 0xCCDDEE01},
        {{-1, 5}, kWhite},         {{1280, 5}, kWhite},        {{5, -1}, kWhite},       {{5, 720}, kWhite},
        {{-2147483647 - 1, 0}, kWhite}, {{0, 2147483647}, kWhite}};
    // The separate draws set the reference. The clear before the batch gives both the same black
    // background, without which the translucent points would blend with the first picture.
    for (const auto& [p, colour] : pixels) graphics->draw_pixel(p, colour);
    const auto one_by_one = painted(0, 0, 1280, 720);
    graphics->clear();
    graphics->draw_pixels(pixels);
    EXPECT_EQ(painted(0, 0, 1280, 720), one_by_one);
    // Guards against two equally empty pictures passing as equal. Visible are the four corners and
    // (640, 360). Alpha 0 adds nothing, and alpha 1 adds less than one step per channel.
    EXPECT_EQ(one_by_one.size(), 5u) << "two points on one pixel, two too faint to show";
}

TEST_F(Primitives, RectCornerBIsJustOutside) {
    // Columns 10 to 19 and rows 10 to 14 are filled, 50 pixels in all. The block read back is
    // larger than the rectangle, so a stray column 20 or row 15 would show up.
    graphics->draw_rect({10, 10}, {20, 15}, kWhite, true);
    Pixels block;
    for (int y = 10; y < 15; ++y)
        for (int x = 10; x < 20; ++x) block.insert({x, y});
    EXPECT_EQ(painted_set(0, 0, 40, 30), block);

    graphics->clear();
    graphics->draw_rect({10, 10}, {20, 15}, kWhite, false);
    Pixels outline;
    // The outline stays within the filled box, so its far edges are column 19 and row 14. Corners
    // are inserted twice and the set merges them.
    for (int x = 10; x < 20; ++x) outline.insert({{x, 10}, {x, 14}});
    for (int y = 10; y < 15; ++y) outline.insert({{10, y}, {19, y}});
    EXPECT_EQ(painted_set(0, 0, 40, 30), outline);
}

TEST_F(Primitives, LineRasteriser) {
    struct Case {
        Point a, b;
        Pixels expected;
    };
    // Several lines come in both directions and must give the same pixels. Shallow lines have one
    // pixel per column, steep ones one per row. From (10, 10) to (6, 11), x = 8 gives y = 10.5,
    // which rounds up to 11, and x = 9 gives 10.25, which rounds to 10.
    const Case cases[] = {
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{3, 3}, {0, 0}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        // slope 0.25: 0.5 at x = 2 rounds up
        {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {{4, 1}, {0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {{0, 0}, {1, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {{10, 10}, {6, 11}, {{6, 11}, {7, 11}, {8, 11}, {9, 10}, {10, 10}}},
        {{5, 5}, {5, 5}, {{5, 5}}},
        {{2, 7}, {2, 4}, {{2, 4}, {2, 5}, {2, 6}, {2, 7}}},
        {{0, 0}, {2, 6}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.a.x << "," << c.a.y << ")-(" << c.b.x << "," << c.b.y << ")");
        graphics->clear();
        // Half-transparent, so a pixel drawn twice would show brighter.
        graphics->draw_line(c.a, c.b, kHalfWhite);
        // The block holds every expected pixel with room to spare, so missing and surplus pixels
        // both make the sets differ.
        const auto drawn = painted(0, 0, 20, 20);
        Pixels at;
        for (const auto& [where, colour] : drawn) {
            at.insert(where);
            EXPECT_TRUE(is_half_grey(colour)) << where.first << "," << where.second;
        }
        EXPECT_EQ(at, c.expected);
    }

    // draw_line_prim uses the colour already set.
    graphics->clear();
    graphics->set_color(0x00FF00FF);
    graphics->draw_line_prim({0, 0}, {2, 0});
    EXPECT_EQ(pixel(1, 0), 0x00FF00FFu);
}

// The eight mirror images of first-octant offsets around a centre.
Pixels mirrored(Point c, const std::vector<std::pair<int, int>>& octant) {
    // Using a set matters, because points on an axis or a diagonal mirror onto themselves: (5, 0)
    // and (3, 3) yield four distinct pixels each, (4, 2) yields eight.
    Pixels out;
    for (auto [x, y] : octant) {
        for (auto [px, py] : {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}})
            out.insert({c.x + px, c.y + py});
    }
    return out;
}

TEST_F(Primitives, CircleOutlineAndFill) {
    const Point c{50, 50};
    graphics->draw_circle(c, 5, kWhite, false);
    // Counted the way the radius 10 comment below does it, err goes 3, then 8 (x 4, err 1), then 8
    // (x 3, err 3), then 12 (x 2), where x has fallen below y and the octant ends.
    EXPECT_EQ(painted_set(30, 30, 40, 40), mirrored(c, {{5, 0}, {5, 1}, {4, 2}, {3, 3}}));

    graphics->clear();
    graphics->draw_circle(c, 10, kWhite, false);
    // err after each row: 3, 8, 15 (x 9, err -2), 7, 18 (x 8, err 3), 16 (x 7, err 3), 18 (x 6): stop
    EXPECT_EQ(painted_set(30, 30, 40, 40),
              mirrored(c, {{10, 0}, {10, 1}, {10, 2}, {9, 3}, {9, 4}, {8, 5}, {7, 6}}));

    // Small radii reach err == x, where x must step in already.
    graphics->clear();
    graphics->draw_circle(c, 3, kWhite, false);
    EXPECT_EQ(painted_set(30, 30, 40, 40), mirrored(c, {{3, 0}, {2, 1}}));
    graphics->clear();
    graphics->draw_circle(c, 1, kWhite, false);
    EXPECT_EQ(painted_set(30, 30, 40, 40), (Pixels{{51, 50}, {49, 50}, {50, 51}, {50, 49}}));

    graphics->clear();
    // Radius 0 is a valid circle of one pixel, outlined or filled.
    graphics->draw_circle(c, 0, kWhite, false);
    EXPECT_EQ(painted_set(30, 30, 40, 40), (Pixels{{50, 50}}));

    graphics->clear();
    graphics->draw_circle(c, 0, kWhite, true);
    EXPECT_EQ(painted_set(30, 30, 40, 40), (Pixels{{50, 50}}));

    graphics->clear();
    // A negative radius draws nothing in either mode, so no clear is needed between the two calls.
    graphics->draw_circle(c, -1, kWhite, false);
    graphics->draw_circle(c, -3, kWhite, true);
    EXPECT_TRUE(painted(30, 30, 40, 40).empty());

    // The fill runs a span between each mirrored pair of outline points.
    graphics->clear();
    graphics->draw_circle(c, 5, kWhite, true);
    Pixels disc;
    // An octant point (x, y) gives rows y above and below the centre with half-width x, and rows x
    // away with half-width y. For (4, 2) that is rows 48 and 52 from x 46 to 54, and rows 46 and
    // 54 from x 48 to 52.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 0}, {5, 1}, {4, 2}, {3, 3}}) {
        for (int dx = -x; dx <= x; ++dx) disc.insert({{c.x + dx, c.y + y}, {c.x + dx, c.y - y}});
        for (int dx = -y; dx <= y; ++dx) disc.insert({{c.x + dx, c.y + x}, {c.x + dx, c.y - x}});
    }
    EXPECT_EQ(painted_set(30, 30, 40, 40), disc);
}

TEST_F(Primitives, FlatTopTriangleLeavesItsTopRowUndrawn) {
    graphics->draw_triangle({10, 10}, {20, 10}, {15, 20}, kHalfWhite, true);
    // Both cursors start at the apex x = 15 and move 0.5 a row outwards; halves round away from 0.
    const std::pair<int, int> spans[] = {{15, 15}, {15, 16}, {14, 16}, {14, 17}, {13, 17},
                                         {13, 18}, {12, 18}, {12, 19}, {11, 19}, {11, 20}};
    // Row k counts upwards from the apex at y = 20. At k = 1 the cursors are 14.5 and 15.5,
    // rounding to 15 and 16. At k = 9 they are 10.5 and 19.5, giving 11 and 20 on row 11, the last
    // one drawn.
    Pixels want;
    for (int k = 0; k < 10; ++k)
        for (int x = spans[k].first; x <= spans[k].second; ++x) want.insert({x, 20 - k});
    Pixels at;
    for (const auto& [where, colour] : painted(0, 0, 40, 30)) {
        at.insert(where);
        EXPECT_TRUE(is_half_grey(colour)) << where.first << "," << where.second;
    }
    EXPECT_EQ(at, want);
    for (int x = 0; x < 40; ++x) EXPECT_EQ(pixel(x, 10), kBlack) << "row 10 is the flat edge";
}

TEST_F(Primitives, GeneralTriangleDrawsEachRowOnce) {
    // Split at the middle vertex's row 45 by s = (40 + (-11 * 15) / 30, 45): -5.5 truncates to
    // -5, so s = (35, 45).
    graphics->draw_triangle({10, 45}, {29, 60}, {40, 30}, kHalfWhite, true);
    // The vertices were passed with their rows out of order (45, 60, 30), so the call has to sort
    // them first. The block leaves a margin on all sides to catch stray pixels.
    const auto drawn = painted(0, 20, 60, 50);
    std::map<int, std::pair<int, int>> rows;  // row -> leftmost, rightmost
    for (const auto& [where, colour] : drawn) {
        EXPECT_TRUE(is_half_grey(colour)) << "drawn more than once at " << where.first << "," << where.second;
        // The first pixel met in a row sets both ends, and later ones only widen the span.
        auto [it, fresh] = rows.try_emplace(where.second, where.first, where.first);
        it->second.first = std::min(it->second.first, where.first);
        it->second.second = std::max(it->second.second, where.first);
    }
    // These presence and count checks have to come before the rows[...] lookups below, since
    // operator[] inserts an empty entry for a missing row.
    for (int y = 30; y <= 60; ++y) EXPECT_TRUE(rows.contains(y)) << "row " << y << " missing";
    EXPECT_EQ(rows.size(), 31u) << "rows 30 to 60 only";
    // Upper half: cursors from 40 by -2 and by -1/3 a row; lower half: from 29 by +0.4 and by
    // -19/15 a row.
    EXPECT_EQ(rows[30], std::make_pair(40, 40));
    // Fifteen rows below the top vertex the cursors stand at 40 - 2 * 15 = 10 and 40 - 15 / 3 =
    // 35.
    EXPECT_EQ(rows[45], std::make_pair(10, 35)) << "the split row belongs to the upper half";
    // Fourteen rows up from (29, 60) the cursors stand at 29 - 14 * 19 / 15 = 11.27 and 29 + 14 *
    // 0.4 = 34.6, rounding to 11 and 35.
    EXPECT_EQ(rows[46], std::make_pair(11, 35));
    EXPECT_EQ(rows[60], std::make_pair(29, 29));
    // Each row is one unbroken span.
    for (const auto& [y, span] : rows)
        for (int x = span.first; x <= span.second; ++x) EXPECT_TRUE(drawn.contains({x, y})) << x << "," << y;
}

TEST_F(Primitives, DegenerateAndOutlineTriangles) {
    graphics->draw_triangle({5, 70}, {9, 70}, {7, 70}, kWhite, true);
    EXPECT_EQ(painted_set(0, 60, 20, 20), (Pixels{{5, 70}})) << "one row: the apex pixel only";

    graphics->clear();
    graphics->draw_triangle({10, 80}, {14, 80}, {10, 84}, kWhite, false);
    // The top edge and the diagonal without their pixels in column 10, which the loop adds as the
    // left edge.
    Pixels outline{{11, 80}, {12, 80}, {13, 80}, {14, 80}, {13, 81}, {12, 82}, {11, 83}};
    for (int y = 80; y <= 84; ++y) outline.insert({10, y});
    EXPECT_EQ(painted_set(0, 70, 30, 20), outline);

    // The half-fills on their own refuse rows in the wrong order.
    graphics->clear();
    // The half-fills take no colour argument. White is set first because a wrongly drawn row in
    // black would go unnoticed.
    graphics->set_color(kWhite);
    // Here the apex lies five rows below its flat edge, and in the next call all three points
    // share row 95, so neither has a row to fill.
    graphics->draw_triangle_top({10, 90}, {5, 85}, {15, 85});
    graphics->draw_triangle_bottom({5, 95}, {15, 95}, {10, 95});
    EXPECT_TRUE(painted(0, 80, 30, 20).empty());
}

// Stands apart from the fixture because each case builds a window from its own configuration, so
// it starts and quits SDL itself.
TEST(GraphicsWindow, ToggleFullscreenTwiceRestoresTheWindow) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Case {
        bool fullscreen;
        int scale;
    };
    for (const Case c : {Case{false, 1}, Case{false, 2}, Case{true, 1}}) {
        SCOPED_TRACE(::testing::Message() << "fullscreen " << c.fullscreen << ", scale " << c.scale);
        Graphics::Config config = harness::window_config();
        config.fullscreen = c.fullscreen;
        config.scale = c.scale;
        Graphics graphics(config);
        SDL_Window* window = graphics.sdl_window();
        ASSERT_NE(window, nullptr) << SDL_GetError();
        auto desktop = [&] {
            // The desktop flag includes the plain fullscreen bit, so the whole mask is compared.
            // Testing for any common bit would also accept an exclusive fullscreen window.
            return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
        };
        auto size = [&] {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            return std::make_pair(w, h);
        };
        const auto windowed = std::make_pair(1280 * c.scale, 720 * c.scale);

        EXPECT_EQ(desktop(), c.fullscreen);
        EXPECT_EQ(SDL_GetWindowFlags(window) & (SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE),
                  Uint32{SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE});
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(graphics.sdl_renderer(), &lw, &lh);
        EXPECT_EQ(std::make_pair(lw, lh), std::make_pair(1280, 720)) << "the picture stays logical whatever the scale";
        if (!c.fullscreen) {
            // At scale 2 this is 2560 x 1440. The resize that follows makes it 2760 x 1540, so
            // merely returning to the size before fullscreen would fail the later size check.
            EXPECT_EQ(size(), windowed);
            // A window the user resized is put back when fullscreen is left.
            SDL_SetWindowSize(window, windowed.first + 200, windowed.second + 100);
        }

        graphics.toggle_fullscreen();
        EXPECT_EQ(graphics.fullscreen(), !c.fullscreen);
        EXPECT_EQ(desktop(), !c.fullscreen);
        graphics.toggle_fullscreen();
        EXPECT_EQ(graphics.fullscreen(), c.fullscreen);
        EXPECT_EQ(desktop(), c.fullscreen);
        // Two toggles bring a case that began in fullscreen back there. A third takes it to its
        // window, so the checks below apply to every case.
        if (c.fullscreen) graphics.toggle_fullscreen();

        EXPECT_FALSE(desktop());
        EXPECT_EQ(size(), windowed);
        int mw = 0, mh = 0;
        SDL_GetWindowMinimumSize(window, &mw, &mh);
        // The minimum is the unscaled picture, even at scale 2.
        EXPECT_EQ(std::make_pair(mw, mh), std::make_pair(1280, 720));
    }
    // Each Graphics is destroyed at the end of its loop pass, so no window or renderer outlives
    // this call.
    SDL_Quit();
}

}  // namespace
