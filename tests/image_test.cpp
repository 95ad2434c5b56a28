// Named images: the cache that loads each file once from content/, the one-line report of a file
// that will not load, and the four blits read back pixel by pixel from the software renderer.

#include <SDL2/SDL_image.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "harness.h"

namespace {

constexpr uint32_t kBlack = 0x000000FF;

// Every pixel of a test image names its own coordinates, so a read-back pixel tells where in the
// image it was copied from.
uint32_t coded(int x, int y) { return (uint32_t(x) << 24) | (uint32_t(y) << 16) | 0x80FFu; }

class ImageTest : public GraphicsTest {
protected:
    void SetUp() override {
        scratch = std::make_unique<harness::ScratchDir>();
        harness::write_png("coded.png", 40, 40, coded);
        GraphicsTest::SetUp();
    }
    void TearDown() override {
        GraphicsTest::TearDown();
        scratch.reset();
    }

    // Checks that the w x h block at (x, y) of the picture shows source pixel expected(i, j) at
    // offset (i, j), and reports the first mismatch.
    template <class F>
    void expect_block(int x, int y, int w, int h, F expected) {
        std::vector<uint32_t> got(std::size_t(w) * h);
        const SDL_Rect r{x, y, w, h};
        ASSERT_EQ(SDL_RenderReadPixels(graphics->sdl_renderer(), &r, SDL_PIXELFORMAT_RGBA8888, got.data(), w * 4), 0);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (got[std::size_t(j) * w + i] != expected(i, j)) {
                    ADD_FAILURE() << "at offset (" << i << ", " << j << ") got " << std::hex << got[std::size_t(j) * w + i]
                                  << " expected " << expected(i, j);
                    return;
                }
    }

    std::unique_ptr<harness::ScratchDir> scratch;
};

TEST_F(ImageTest, BlitCopiesThePartToThePosition) {
    graphics->blit("coded.png", {4, 2, 6, 3}, {100, 200, 6, 3});
    expect_block(100, 200, 6, 3, [](int i, int j) { return coded(4 + i, 2 + j); });
    // Nothing around the destination rectangle.
    for (auto [x, y] : {std::pair{99, 200}, {106, 200}, {100, 199}, {100, 203}, {106, 202}})
        EXPECT_EQ(pixel(x, y), kBlack) << x << ", " << y;
}

TEST_F(ImageTest, BlitScalesWithNearestNeighbour) {
    // A 3 x 2 part into a 9 x 6 rectangle: every source pixel becomes a 3 x 3 block, unblended.
    graphics->blit("coded.png", {10, 20, 3, 2}, {50, 60, 9, 6});
    expect_block(50, 60, 9, 6, [](int i, int j) { return coded(10 + i / 3, 20 + j / 3); });
}

TEST_F(ImageTest, WholeBlitFillsTheLogicalPicture) {
    harness::write_png("quad.png", 2, 2, [](int x, int y) { return coded(x + 1, y + 1); });
    graphics->blit("quad.png");
    // Each image pixel covers a quarter of the picture (where exactly the halves meet is SDL's
    // stretcher's business, so only the corners and the quarters' middles are looked at).
    EXPECT_EQ(pixel(0, 0), coded(1, 1));
    EXPECT_EQ(pixel(320, 180), coded(1, 1));
    EXPECT_EQ(pixel(960, 180), coded(2, 1));
    EXPECT_EQ(pixel(320, 540), coded(1, 2));
    EXPECT_EQ(pixel(960, 540), coded(2, 2));
    EXPECT_EQ(pixel(1279, 719), coded(2, 2));
}

TEST_F(ImageTest, BlitFlipMirrorsThePart) {
    // A non-square part, so that a swapped axis shows.
    constexpr int sx = 3, sy = 5, w = 7, h = 4;
    struct Case {
        bool flip_h, flip_v;
    };
    for (Case c : {Case{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "flip_h " << c.flip_h << " flip_v " << c.flip_v);
        graphics->clear();
        graphics->blit_flip("coded.png", {sx, sy, w, h}, {300, 100, w, h}, c.flip_h, c.flip_v);
        expect_block(300, 100, w, h, [&](int i, int j) {
            return coded(sx + (c.flip_h ? w - 1 - i : i), sy + (c.flip_v ? h - 1 - j : j));
        });
        EXPECT_EQ(pixel(300 + w, 100), kBlack);
        EXPECT_EQ(pixel(300, 100 + h), kBlack);
    }
}

TEST_F(ImageTest, BlitFlipBothWaysIsAHalfTurn) {
    graphics->blit_flip("coded.png", {2, 3, 32, 32}, {400, 300, 32, 32}, true, true);
    // A 180 degree turn takes offset (i, j) from (31 - i, 31 - j).
    expect_block(400, 300, 32, 32, [](int i, int j) { return coded(2 + 31 - i, 3 + 31 - j); });
}

// The angle reaches SDL as 90.0000027 degrees, not 90, and SDL's general rotation then repeats
// the middle row and column and drops an outer one. So every pixel is checked to come from within
// one pixel of where an exact quarter turn would take it from: far enough off for a turn the
// wrong way, a wrong centre or a mirror to show. Offsets within margin of the block's edge are
// skipped, as SDL may leave an edge row or column of the turned copy empty.
template <class F>
void expect_turned(SDL_Renderer* renderer, int x, int y, int margin, F exact_source) {
    std::vector<uint32_t> got(32 * 32);
    const SDL_Rect r{x, y, 32, 32};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA8888, got.data(), 32 * 4), 0);
    int misses = 0;
    for (int j = margin; j < 32 - margin; ++j)
        for (int i = margin; i < 32 - margin; ++i) {
            const uint32_t v = got[std::size_t(j) * 32 + i];
            const auto [ex, ey] = exact_source(i, j);
            const int sx = int(v >> 24), sy = int((v >> 16) & 0xFF);
            if ((v & 0xFFFF) != 0x80FF || std::abs(sx - ex) > 1 || std::abs(sy - ey) > 1) {
                if (++misses <= 3)
                    ADD_FAILURE() << "offset (" << i << ", " << j << ") shows " << std::hex << v << std::dec
                                  << ", expected near source (" << ex << ", " << ey << ")";
            }
        }
    EXPECT_EQ(misses, 0);
}

TEST_F(ImageTest, BlitRotQuarterTurnAboutTheMiddleIsClockwise) {
    graphics->blit_rot("coded.png", {1, 2, 32, 32}, {200, 100, 32, 32}, std::numbers::pi_v<float> / 2, {16, 16});
    // Clockwise on screen: the top-left corner goes to the top-right, so offset (i, j) shows the
    // source pixel (j, 31 - i).
    expect_turned(graphics->sdl_renderer(), 200, 100, 0, [](int i, int j) { return std::pair{1 + j, 2 + 31 - i}; });
    EXPECT_EQ(pixel(199, 100), kBlack);
    EXPECT_EQ(pixel(232, 131), kBlack);
}

TEST_F(ImageTest, BlitRotTurnsAboutACentreRelativeToTheDestination) {
    // About dst's top-left corner a clockwise quarter turn swings the part to the left of it.
    graphics->blit_rot("coded.png", {1, 2, 32, 32}, {200, 100, 32, 32}, std::numbers::pi_v<float> / 2, {0, 0});
    expect_turned(graphics->sdl_renderer(), 168, 100, 1, [](int i, int j) { return std::pair{1 + j, 2 + 31 - i}; });
    EXPECT_EQ(pixel(201, 101), kBlack);
    EXPECT_EQ(pixel(230, 130), kBlack);
}

TEST_F(ImageTest, EachPathIsLoadedOnceAndKeptByItsFullName) {
    harness::write_png("red.png", 4, 4, [](int, int) { return 0xFF0000FFu; });
    SDL_Texture* first = graphics->load_image("red.png");
    ASSERT_NE(first, nullptr);
    graphics->blit("red.png", {0, 0, 4, 4}, {0, 0, 4, 4});
    EXPECT_EQ(graphics->load_image("red.png"), first);
    EXPECT_EQ(graphics->cached_images(), 1u);

    // A new picture under the same name is never read: the cached one is drawn.
    harness::write_png("red.png", 4, 4, [](int, int) { return 0x00FF00FFu; });
    graphics->blit("red.png", {0, 0, 4, 4}, {10, 0, 4, 4});
    EXPECT_EQ(pixel(10, 0), 0xFF0000FFu);
    EXPECT_EQ(graphics->cached_images(), 1u);

    // Names are taken as written: another spelling of the same file is another entry.
    std::filesystem::create_directories("content/sub");
    std::filesystem::copy_file("content/red.png", "content/sub/red.png");
    EXPECT_NE(graphics->load_image("./red.png"), nullptr);
    EXPECT_NE(graphics->load_image("sub/red.png"), nullptr);
    EXPECT_EQ(graphics->cached_images(), 3u);
}

TEST_F(ImageTest, MissingImageIsReportedOnceAndDrawsNothing) {
    // The library's own reason for this file, to compare the report with.
    ASSERT_EQ(IMG_Load("content/missing.png"), nullptr);
    const std::string reason = SDL_GetError();
    ASSERT_FALSE(reason.empty());

    harness::StderrCapture err;
    graphics->blit("missing.png", {0, 0, 8, 8}, {20, 20, 8, 8});
    graphics->blit("missing.png");
    graphics->blit_flip("missing.png", {0, 0, 8, 8}, {20, 20, 8, 8}, true, false);
    graphics->blit_rot("missing.png", {0, 0, 8, 8}, {20, 20, 8, 8}, 1.0f, {4, 4});
    EXPECT_EQ(graphics->load_image("missing.png"), nullptr);
    EXPECT_EQ(err.text(), "Unable to load missing.png: " + reason + "\n");

    EXPECT_EQ(graphics->cached_images(), 1u);
    EXPECT_EQ(pixel(20, 20), kBlack);
    EXPECT_EQ(pixel(640, 360), kBlack);

    // Drawing goes on with the images that do load.
    graphics->blit("coded.png", {5, 6, 1, 1}, {20, 20, 1, 1});
    EXPECT_EQ(pixel(20, 20), coded(5, 6));
}

TEST_F(ImageTest, UndecodableImageIsReportedOnceAndNeverRetried) {
    {
        std::FILE* f = std::fopen("content/broken.png", "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    harness::StderrCapture err;
    EXPECT_EQ(graphics->load_image("broken.png"), nullptr);
    // Even once a good file takes its place, the failure stands.
    harness::write_png("broken.png", 2, 2, coded);
    graphics->blit("broken.png", {0, 0, 2, 2}, {0, 0, 2, 2});
    EXPECT_EQ(graphics->load_image("broken.png"), nullptr);
    const std::string text = err.text();
    const std::string head = "Unable to load broken.png: ";
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    EXPECT_GT(text.size(), head.size() + 1) << "no reason given";
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    EXPECT_EQ(pixel(0, 0), kBlack);
}

}  // namespace
