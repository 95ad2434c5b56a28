// Sprites, sprite-sheet cells and bitmap text, drawn through the real renderer from test images
// whose every pixel says where it came from.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "sprite.h"
#include "spritemap.h"
#include "text.h"

namespace {

constexpr uint32_t kBlack = 0x000000FF;

// Sheet pixels carry their own coordinates.
uint32_t coded(int x, int y) { return (uint32_t(x) << 24) | (uint32_t(y) << 16) | 0x80FFu; }

// Font pixels carry their cell (plus one, so that no pixel is black) and their place in it.
uint32_t font_pixel(int cell, int i, int j) { return (uint32_t(cell + 1) << 24) | (uint32_t(i) << 16) | (uint32_t(j) << 8) | 0xFF; }

void write_font(const std::string& name, int glyph_w, int glyph_h) {
    harness::write_png(name, 16 * glyph_w, 6 * glyph_h, [=](int x, int y) {
        return font_pixel((y / glyph_h) * 16 + x / glyph_w, x % glyph_w, y % glyph_h);
    });
}

constexpr int kNothing = -1;   // only background there
constexpr int kGarbled = -2;   // something that is not one whole cell

class SpriteTest : public GraphicsTest {
protected:
    void SetUp() override {
        scratch = std::make_unique<harness::ScratchDir>();
        harness::write_png("sheet.png", 256, 160, coded);
        write_font("font.png", 8, 16);
        write_font("narrow.png", 5, 16);
        GraphicsTest::SetUp();
    }
    void TearDown() override {
        GraphicsTest::TearDown();
        scratch.reset();
    }

    std::vector<uint32_t> read(int x, int y, int w, int h) const {
        std::vector<uint32_t> got(std::size_t(w) * h);
        const SDL_Rect r{x, y, w, h};
        SDL_RenderReadPixels(graphics->sdl_renderer(), &r, SDL_PIXELFORMAT_RGBA8888, got.data(), w * 4);
        return got;
    }

    // Which font cell the glyph_w x glyph_h block at (x, y) is an exact copy of.
    int glyph_at(int x, int y, int glyph_w, int glyph_h) const {
        const auto got = read(x, y, glyph_w, glyph_h);
        if (std::all_of(got.begin(), got.end(), [](uint32_t v) { return v == kBlack; })) return kNothing;
        const int cell = int(got[0] >> 24) - 1;
        for (int j = 0; j < glyph_h; ++j)
            for (int i = 0; i < glyph_w; ++i)
                if (got[std::size_t(j) * glyph_w + i] != font_pixel(cell, i, j)) return kGarbled;
        return cell;
    }

    std::size_t drawn_pixels() const {
        const auto all = read(0, 0, 1280, 720);
        return std::size_t(std::count_if(all.begin(), all.end(), [](uint32_t v) { return v != kBlack; }));
    }

    // The block at (x, y) shows the sheet from (sx, sy) on, each offset mapped by source(i, j).
    template <class F>
    void expect_sheet_block(int x, int y, int w, int h, F source) const {
        const auto got = read(x, y, w, h);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const auto [sx, sy] = source(i, j);
                if (got[std::size_t(j) * w + i] != coded(sx, sy)) {
                    ADD_FAILURE() << "offset (" << i << ", " << j << ") got " << std::hex << got[std::size_t(j) * w + i]
                                  << ", expected sheet pixel " << std::dec << sx << ", " << sy;
                    return;
                }
            }
    }

    // The turned copy is checked with a pixel of slack: SDL draws the quarter turn the game asks
    // for (90.0000027 degrees) a pixel off in places.
    void expect_near_sheet(int x, int y, int sx, int sy) const {
        const uint32_t v = read(x, y, 1, 1)[0];
        EXPECT_EQ(v & 0xFFFF, 0x80FFu) << "nothing from the sheet at " << x << ", " << y;
        EXPECT_LE(std::abs(int(v >> 24) - sx), 1) << x << ", " << y;
        EXPECT_LE(std::abs(int((v >> 16) & 0xFF) - sy), 1) << x << ", " << y;
    }

    std::unique_ptr<harness::ScratchDir> scratch;
};

TEST_F(SpriteTest, SpriteDrawsItsRectangleUnscaledAtThePosition) {
    const Sprite sprite("sheet.png", 40, 24, 50, 30);
    sprite.draw(*graphics, 10, 20);
    expect_sheet_block(10, 20, 50, 30, [](int i, int j) { return std::pair{40 + i, 24 + j}; });
    EXPECT_EQ(drawn_pixels(), 50u * 30u);
}

TEST_F(SpriteTest, SpriteFlipsAndTurnsItsRectangle) {
    const Sprite sprite("sheet.png", 40, 24, 32, 32);
    sprite.draw_flip(*graphics, 100, 100, true, false);
    expect_sheet_block(100, 100, 32, 32, [](int i, int j) { return std::pair{40 + 31 - i, 24 + j}; });
    sprite.draw_flip(*graphics, 200, 100, false, true);
    expect_sheet_block(200, 100, 32, 32, [](int i, int j) { return std::pair{40 + i, 24 + 31 - j}; });

    // A clockwise quarter turn about the middle: the top-left corner goes to the top-right.
    sprite.draw_rot(*graphics, 300, 100, 1.5707964f, 16, 16);
    expect_near_sheet(300 + 2, 100 + 2, 40 + 2, 24 + 29);
    expect_near_sheet(300 + 29, 100 + 2, 40 + 2, 24 + 2);
    expect_near_sheet(300 + 29, 100 + 29, 40 + 29, 24 + 2);
}

TEST_F(SpriteTest, SpriteMapCellsComeFromTheirPlaceInTheSheet) {
    const SpriteMap map("sheet.png", 8, 32, 32);
    const struct {
        int n, sx, sy;
    } cases[] = {{0, 0, 0}, {7, 224, 0}, {8, 0, 32}, {9, 32, 32}, {13, 160, 32}, {15, 224, 32}, {39, 224, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.n);
        graphics->clear();
        map.draw(*graphics, c.n, 300, 200);
        expect_sheet_block(300, 200, 32, 32, [&](int i, int j) { return std::pair{c.sx + i, c.sy + j}; });
        EXPECT_EQ(drawn_pixels(), 32u * 32u);
    }
}

TEST_F(SpriteTest, SpriteMapFlipsAndTurnsTheCell) {
    // Cells that are not square and a map that is not 8 wide, so rows and columns cannot be mixed up.
    const SpriteMap map("sheet.png", 5, 16, 24);
    map.draw_flip(*graphics, 7, 100, 100, true, true);  // column 2, row 1: (32, 24)
    expect_sheet_block(100, 100, 16, 24, [](int i, int j) { return std::pair{32 + 15 - i, 24 + 23 - j}; });

    const SpriteMap square("sheet.png", 8, 32, 32);
    square.draw_rot(*graphics, 9, 300, 100, 1.5707964f, 16, 16);  // cell 9 from (32, 32)
    expect_near_sheet(300 + 2, 100 + 2, 32 + 2, 32 + 29);
    expect_near_sheet(300 + 29, 100 + 2, 32 + 2, 32 + 2);
    expect_near_sheet(300 + 29, 100 + 29, 32 + 29, 32 + 2);
}

struct Glyph {
    int x, y, cell;
};

struct TextCase {
    const char* what;
    std::string s;
    Text::Alignment alignment;
    int x, y;
    bool narrow;  // the 5 x 16 font rather than the 8 x 16 one
    std::vector<Glyph> glyphs;
};

constexpr int cell_of(char c) { return static_cast<unsigned char>(c) - 32; }
constexpr int kSpace = 0;

TEST_F(SpriteTest, TextPlacesEveryByteFromItsCell) {
    using A = Text::Alignment;
    const std::vector<TextCase> cases{
        {"AB left", "AB", A::Left, 100, 50, false, {{100, 50, cell_of('A')}, {108, 50, cell_of('B')}}},
        {"newline left", "a\nb", A::Left, 0, 0, false, {{0, 0, cell_of('a')}, {8, 0, kSpace}, {0, 16, cell_of('b')}}},
        {"newlines go back to x",
         "ab\n\ncd",
         A::Left,
         20,
         600,
         false,
         {{20, 600, cell_of('a')},
          {28, 600, cell_of('b')},
          {36, 600, kSpace},
          {20, 616, kSpace},
          {20, 632, cell_of('c')},
          {28, 632, cell_of('d')}}},
        {"newline does not break a right-aligned line",
         "a\nb",
         A::Right,
         640,
         100,
         false,
         {{616, 100, cell_of('a')}, {624, 100, kSpace}, {632, 100, cell_of('b')}}},
        {"newline does not break a centred line",
         "a\nb",
         A::Center,
         640,
         100,
         false,
         {{628, 100, cell_of('a')}, {636, 100, kSpace}, {644, 100, cell_of('b')}}},
        {"Paused centred",
         "Paused",
         A::Center,
         640,
         200,
         false,
         {{616, 200, cell_of('P')},
          {624, 200, cell_of('a')},
          {632, 200, cell_of('u')},
          {640, 200, cell_of('s')},
          {648, 200, cell_of('e')},
          {656, 200, cell_of('d')}}},
        {"Paused right",
         "Paused",
         A::Right,
         640,
         300,
         false,
         {{592, 300, cell_of('P')},
          {600, 300, cell_of('a')},
          {608, 300, cell_of('u')},
          {616, 300, cell_of('s')},
          {624, 300, cell_of('e')},
          {632, 300, cell_of('d')}}},
        {"two-byte UTF-8 character",
         "x\xC3\xA9y",
         A::Left,
         0,
         400,
         false,
         {{0, 400, cell_of('x')}, {8, 400, kSpace}, {16, 400, kSpace}, {24, 400, cell_of('y')}}},
        {"tilde and code 127", "~\x7F", A::Left, 0, 500, false, {{0, 500, 5 * 16 + 14}, {8, 500, kSpace}}},
        {"control and high bytes as spaces, '0' from row 1",
         "\t\x01\xFF 0",
         A::Left,
         300,
         500,
         false,
         {{300, 500, kSpace}, {308, 500, kSpace}, {316, 500, kSpace}, {324, 500, kSpace}, {332, 500, 16}}},
        // Half a glyph is rounded down before it is multiplied: 100 - 2 * 3, not 100 - 15 / 2.
        {"odd width centred",
         "abc",
         A::Center,
         100,
         650,
         true,
         {{94, 650, cell_of('a')}, {99, 650, cell_of('b')}, {104, 650, cell_of('c')}}},
        {"odd width right", "abc", A::Right, 100, 680, true, {{85, 680, cell_of('a')}, {90, 680, cell_of('b')}, {95, 680, cell_of('c')}}},
        {"empty string", "", A::Center, 640, 360, false, {}},
    };
    const Text font("font.png", 8, 16, 10);
    const Text narrow("narrow.png", 5, 16, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        graphics->clear();
        (c.narrow ? narrow : font).draw(*graphics, c.s, c.x, c.y, c.alignment);
        const int w = c.narrow ? 5 : 8;
        for (const auto& g : c.glyphs) EXPECT_EQ(glyph_at(g.x, g.y, w, 16), g.cell) << "glyph at " << g.x << ", " << g.y;
        EXPECT_EQ(drawn_pixels(), c.glyphs.size() * std::size_t(w) * 16) << "drawn outside the expected glyphs";
    }
}

// Capitals 10 rows tall must show at least 9 of the page's pixels: a picture shown at 0.9 of its
// size keeps its font, anything smaller draws it twice or three times as large, unless that would
// not fit the picture's width.
TEST_F(SpriteTest, TextOnAPictureShownSmallIsDrawnAtTheLeastLegibleMultiple) {
    const struct {
        float shown;
        std::string s;
        int multiple;
    } cases[] = {
        {1.0f, "Paused", 1},
        {0.9f, "Paused", 1},
        {0.89f, "Paused", 2},
        {0.54f, "Paused", 2},
        {0.3f, "Paused", 3},
        {0.3f, std::string(56, 'w'), 2},  // three times would be 1344 px wide
        {0.0f, "Paused", 1},              // a size not known yet
    };
    const Text font("font.png", 8, 16, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shown) + " " + c.s);
        graphics->clear();
        graphics->set_shown_scale(c.shown);
        font.draw(*graphics, c.s, 640, 300, Text::Alignment::Center);
        const int n = c.multiple, w = 8 * n, h = 16 * n, len = int(c.s.size());
        const int left = 640 - (w / 2) * len;
        const auto got = read(left, 300, w, h);
        int wrong = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) wrong += got[std::size_t(j) * w + i] != font_pixel(cell_of(c.s[0]), i / n, j / n);
        EXPECT_EQ(wrong, 0) << "the first glyph, each of its pixels " << n << " times as wide and tall";
        EXPECT_EQ(drawn_pixels(), std::size_t(len) * w * h);
    }
    graphics->set_shown_scale(0.54f);
    EXPECT_EQ(font.line_height(*graphics), 32);
}

}  // namespace
