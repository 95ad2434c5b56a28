// What the arena and title screens paint, read back from the real renderer. The test content
// gives every sprite cell and every glyph its own solid colour, so each pixel tells which picture
// was drawn there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "audio.h"
#include "content.h"
#include "game_screen.h"
#include "harness.h"
#include "input.h"
#include "title_screen.h"

namespace {

using State = GameScreen::State;

using harness::cell_colour;
// Pixels are RRGGBBAA: the character code becomes the red byte over fixed green, blue and full
// alpha, so 'P' (80, 0x50) is 0x50FF80FF and no two codes share a colour.
uint32_t glyph_colour(int code) { return 0x00FF0000u | (static_cast<uint32_t>(code) << 24) | 0x80FF; }
constexpr uint32_t kLogoColour = 0x3366CCFF;

class ScreenDrawTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        harness::write_cell_sheet();
        // The sheet holds 16 codes to a row in cells of 8 x 16, starting at the space (32): 'P' is
        // 32 + 3 * 16 + 0, the first cell of the row at y = 48.
        harness::write_png(Content::kFont, Content::kFontWidth, Content::kFontHeight,
                           [](int x, int y) { return glyph_colour(32 + y / 16 * 16 + x / 8); });
        harness::write_png(Content::kLogo, Content::kLogoWidth, Content::kLogoHeight,
                           [](int, int) { return kLogoColour; });
        harness::write_png(Content::kMask, 8, 8, [](int, int) { return 0x00000000u; });
    }

    // Paints a whole new frame before reading. Plain pixel() calls after it read that same frame,
    // so a test has to come back here after each update it wants to see.
    uint32_t draw_and_read(const Screen& screen, int x, int y) {
        graphics->clear();
        screen.draw(*graphics, 1.0f);
        return pixel(x, y);
    }

    // Knocks the player out once: one playing frame outside the ring.
    void knock_out(GameScreen& screen) {
        // The ring's radius is 350, so 400 from the centre is outside it. The screen must be in
        // play for this to cost a life, and the 0 ms update adds no time to the clocks.
        screen.get_player().pos = vec2{0, 400};
        screen.update(input, audio, 0);
    }
    void press_start(Screen& screen) {
        input.press(Input::Button::Start);
        screen.update(input, audio, 0);
        // Without this the same press would still be there at the next update, and the knock-out
        // that follows would see Start pressed again.
        input.process();  // empties this frame's presses
    }

    // Declared before the input and the audio, so the scratch directory exists before SetUp writes
    // its pictures and is destroyed after both of them.
    harness::ScratchDir scratch;
    Input input;
    Audio audio{Audio::Config{}};
};

// Compares red, green and blue only: the shift starts at 8 and so skips the alpha byte. The
// tolerance takes up rounding differences between the renderer's blending and the integer sums
// here.
void expect_channels_near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    for (int shift = 8; shift < 32; shift += 8) {
        // The channels are made signed before the subtraction, as an unsigned difference below
        // zero would wrap to a huge number.
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        EXPECT_LE(std::abs(a - e), tolerance) << std::hex << "actual " << actual << " expected " << expected;
    }
}

// The picture is 1280 x 720 with the arena's centre at (640, 360), so the ring crosses x = 640 +
// 350 = 990 and y = 360 - 350 = 10.
TEST_F(ScreenDrawTest, StartOfPlayShowsTheRingTheClockAndThreeLives) {
    GameScreen screen(3);
    EXPECT_EQ(draw_and_read(screen, 990, 360), 0xFFFFFFFFu) << "the ring at radius 350";
    EXPECT_EQ(pixel(640, 10), 0xFFFFFFFFu);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pixel(32 * i + 16, 16), cell_colour(13)) << "life " << i;
    // Life icons are 32 pixels wide and sampled at their middles, 16, 48 and 80; a fourth would
    // cover 112.
    EXPECT_NE(pixel(3 * 32 + 16, 16), cell_colour(13));
    EXPECT_EQ(pixel(640, 360), cell_colour(0)) << "the player at the centre";
    // "0.00" ends at the right edge.
    EXPECT_EQ(pixel(1248 + 4, 8), glyph_colour('0'));
    // Four glyphs of 8 pixels start at 1280 - 32 = 1248, so the full stop is at 1256 and the last
    // digit at 1272. Adding 4 and 8 aims at the middle of a glyph's cell.
    EXPECT_EQ(pixel(1256 + 4, 8), glyph_colour('.'));
    EXPECT_EQ(pixel(1272 + 4, 8), glyph_colour('0'));
}

TEST_F(ScreenDrawTest, PauseTintRampsOverTwoHundredMillisecondsUnderTheMessage) {
    GameScreen screen(3);
    screen.transition(State::Paused);
    EXPECT_EQ(draw_and_read(screen, 16, 16), cell_colour(13)) << "no tint right after the change";
    screen.update(input, audio, 100);
    // Black at round(0.5 * 153) = 77 over the icon.
    const uint32_t icon = cell_colour(13);
    // What is left of a colour under black of the given alpha: a channel of 255 under 77 becomes
    // 178, and under 153 it becomes 102.
    auto dim = [](uint32_t c, int alpha) {
        uint32_t out = 0xFF;
        for (int shift = 8; shift < 32; shift += 8)
            out |= (((c >> shift) & 0xFF) * static_cast<uint32_t>(255 - alpha) / 255) << shift;
        return out;
    };
    expect_channels_near(draw_and_read(screen, 16, 16), dim(icon, 77));
    // This makes 600 ms in all, well past the ramp's 200, so the tint must have stopped at 153.
    screen.update(input, audio, 500);
    expect_channels_near(draw_and_read(screen, 16, 16), dim(icon, 153));
    // "Paused" centred: 6 glyphs from x = 616, top at y = 352.
    EXPECT_EQ(pixel(616 + 4, 352 + 8), glyph_colour('P'));
    EXPECT_EQ(pixel(656 + 4, 352 + 8), glyph_colour('d'));
}

TEST_F(ScreenDrawTest, KnockOutShowsGameOverOnlyWithoutLives) {
    GameScreen screen(3);
    knock_out(screen);
    ASSERT_EQ(screen.get_state(), State::Dead);
    EXPECT_NE(draw_and_read(screen, 604 + 4, 352 + 8), glyph_colour('G')) << "no message while lives remain";
    // Start puts the player back in play while lives remain, which the next knock-out needs. Three
    // rounds take the lives from 3 to 0.
    press_start(screen);
    knock_out(screen);
    press_start(screen);
    knock_out(screen);
    ASSERT_EQ(screen.get_lives(), 0);
    EXPECT_EQ(draw_and_read(screen, 604 + 4, 352 + 8), glyph_colour('G')) << "9 glyphs from x = 604";
    // Every update so far has passed 0 ms, so the corner is still plain black; the mask drops the
    // alpha byte from the comparison.
    EXPECT_EQ(pixel(16, 16) & 0xFFFFFF00u, 0u) << "no life icons left";

    press_start(screen);
    ASSERT_EQ(screen.get_state(), State::FadeOut);
    // Red at 105 over the white ring, then black ramping to full over a second.
    expect_channels_near(draw_and_read(screen, 990, 360), 0xFF9696FFu);
    screen.update(input, audio, 1000);
    EXPECT_EQ(draw_and_read(screen, 990, 360), 0x000000FFu);
}

TEST_F(ScreenDrawTest, TitleSlidesTheLogoBlinksThePromptAndShowsTheGallery) {
    TitleScreen title;
    EXPECT_NE(draw_and_read(title, 381, 0), kLogoColour) << "the logo starts above the picture";
    // Half way through its second of sliding the logo's top is at 140 - 200 = -60. It is 177
    // pixels high, so its last row is y = 116 and 117 is already bare.
    title.update(input, audio, 500);
    EXPECT_EQ(draw_and_read(title, 596 + 4, 688 + 8), glyph_colour('P')) << "\"Press start\", 11 glyphs from x = 596";
    EXPECT_EQ(pixel(381, 140 - 200 + 176), kLogoColour) << "half way down";
    EXPECT_NE(pixel(381, 140 - 200 + 177), kLogoColour);
    title.update(input, audio, 500);
    EXPECT_EQ(draw_and_read(title, 381, 80), kLogoColour);
    // The logo is 518 pixels wide and centred, from (1280 - 518) / 2 = 381 to 898; this is its
    // last column and last row.
    EXPECT_EQ(pixel(381 + 517, 80 + 176), kLogoColour);
    EXPECT_NE(pixel(381 - 1, 80), kLogoColour);

    // The title has now run 2069 ms, one blink period of 1380 plus 689, so this also checks that
    // the blink time wraps.
    title.update(input, audio, 689 + 1380 - 1000);  // blink_time 689: shown

    EXPECT_EQ(title.get_blink_time(), 689);
    EXPECT_EQ(draw_and_read(title, 596 + 4, 688 + 8), glyph_colour('P'));
    title.update(input, audio, 1);
    EXPECT_NE(draw_and_read(title, 596 + 4, 688 + 8), glyph_colour('P')) << "hidden from 690 on";

    // The gallery's largest picture, of span x span cells, centred, with its name centred under it.
    const Content::EnemyKind& big = *std::max_element(Content::kGallery.begin(), Content::kGallery.end(),
                                                      [](const auto& a, const auto& b) { return a.span < b.span; });
    ASSERT_GT(big.span, 1) << "no picture of several cells to show";
    // The count bounds the loop: if the name never comes up, the assertion below fails instead of
    // the test running for ever.
    for (int i = 0; i < TitleScreen::kGalleryEntries && title.char_name() != big.name; ++i)
        title.update(input, audio, 10001);
    ASSERT_EQ(title.char_name(), big.name);
    draw_and_read(title, 0, 0);
    // A few pixels inside each corner of the picture.
    const int half = big.size() / 2, left = 640 - half + 2, right = 640 + half - 3;
    // The 3 against the 2 keeps both sides equally deep: a picture of 64 covers x 608 to 671, and
    // the samples fall at 610 and 669, two pixels inside each edge.
    const int top = 360 - half + 2, bottom = 360 + half - 3;
    // A picture's rows lie one sheet row apart, so with a span of 2 its corners are cell, cell +
    // 1, cell + kSheetColumns and cell + kSheetColumns + 1.
    const int last_row = (big.span - 1) * Content::kSheetColumns;
    SCOPED_TRACE(big.name);
    EXPECT_EQ(pixel(left, top), cell_colour(big.cell));
    EXPECT_EQ(pixel(right, top), cell_colour(big.cell + big.span - 1));
    EXPECT_EQ(pixel(left, bottom), cell_colour(big.cell + last_row));
    EXPECT_EQ(pixel(right, bottom), cell_colour(big.cell + last_row + big.span - 1));
    const int name_left = 640 - Content::kGlyphWidth / 2 * static_cast<int>(big.name.size());
    EXPECT_EQ(pixel(name_left + 4, 400 + 8), glyph_colour(big.name[0])) << "the name centred under it";

    input.press(Input::Button::Start);
    // The 0 ms update takes the press by itself, so the next one counts as a full second of fade.
    title.update(input, audio, 0);
    title.update(input, audio, 1000);
    EXPECT_EQ(draw_and_read(title, 990, 600), 0xFFFFFFFFu) << "white after a second of fade";
    EXPECT_EQ(pixel(name_left + 4, 400 + 8), 0xFFFFFFFFu) << "the gallery is gone";
}

TEST_F(ScreenDrawTest, TitleFadesToWhiteOverTheSecondAfterStartHoweverLongTheTitleRan) {
    // A second and a half on the title first: the fade counts from the press, not from the
    // title's own start, so it still begins clear.
    TitleScreen title;
    // By now the logo has finished its slide and rests at (381, 80), so the point sampled below
    // stays inside it at every step.
    title.update(input, audio, 1500);
    press_start(title);
    struct Step {
        unsigned int elapsed;  // since the previous step
        int alpha;             // round(255 * fade_time / 1000)
    };
    // For example 255 * 250 / 1000 = 63.75 rounds to 64. The first step, with no time passed,
    // checks that the fade begins clear.
    const Step steps[] = {{0, 0}, {250, 64}, {250, 128}, {250, 191}};
    // White blended over a colour: at alpha 128 the logo's red of 51 keeps 51 * 127 / 255 = 25 and
    // gains 128, giving 153.
    auto whitened = [](uint32_t c, int alpha) {
        uint32_t out = 0xFF;
        for (int shift = 8; shift < 32; shift += 8) {
            const uint32_t channel = ((c >> shift) & 0xFF) * static_cast<uint32_t>(255 - alpha) / 255;
            out |= (channel + static_cast<uint32_t>(alpha)) << shift;
        }
        return out;
    };
    unsigned int fade_time = 0;
    for (const Step& step : steps) {
        fade_time += step.elapsed;
        title.update(input, audio, step.elapsed);
        SCOPED_TRACE(testing::Message() << "fade_time " << fade_time);
        expect_channels_near(draw_and_read(title, 381 + 10, 80 + 10), whitened(kLogoColour, step.alpha));
    }
}

}  // namespace
