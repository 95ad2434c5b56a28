// The title screen's counters, its start press and its gallery.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "content.h"
#include "frame_fixture.h"
#include "game_screen.h"
#include "title_screen.h"

namespace {

using TitleTest = harness::ScreenTest;

// The frame that accepts the press adds nothing to the fade, so the fade counts 500, then 1000,
// then 1001 ms, and only the last is over the limit. The first frame's 16 ms play no part in that
// sum.
TEST_F(TitleTest, StartPlaysTheJingleOnceAndEndsAfterOneSecondOfFade) {
    TitleScreen screen;
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(frame(screen, 16)) << "Start is accepted in the first frame";
    EXPECT_TRUE(screen.is_starting());
    EXPECT_EQ(playing(Content::kStartSample), 1);

    // Without the release the key would merely stay held, and the second press would not test a
    // new one.
    release(SDL_SCANCODE_RETURN);
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(frame(screen, 500));
    EXPECT_EQ(playing(Content::kStartSample), 0) << "a second press during the fade changes nothing";
    EXPECT_TRUE(frame(screen, 500)) << "exactly one second is not yet more than one";
    EXPECT_FALSE(frame(screen, 1));
    // The unique_ptr takes ownership of the raw pointer and deletes the new screen at the end of
    // the statement. Dereferencing it lets typeid report the dynamic type rather than Screen.
    EXPECT_EQ(typeid(*std::unique_ptr<Screen>(screen.next_screen())), typeid(GameScreen));
    EXPECT_EQ(screen.get_music_track(), Content::kTitleMusic);
}

TEST_F(TitleTest, AStartHeldFromThePreviousScreenDoesNotStartAGame) {
    press(SDL_SCANCODE_RETURN);
    input.process();  // the press belongs to the previous screen's frame
    // The screen is built after the press has been processed, so its first frame finds the button
    // held but not newly pressed.
    TitleScreen screen;
    EXPECT_TRUE(frame(screen, 16));
    EXPECT_TRUE(input.held(Input::Button::Start));
    EXPECT_FALSE(screen.is_starting());
}

// The gallery counter starts at 5000 against a period of 10000 ms, which makes the first wait half
// as long: 5000 + 5000 is still within the period, one more millisecond passes it.
TEST_F(TitleTest, GalleryMovesOnePlaceAfterFiveThenEveryTenSeconds) {
    TitleScreen screen;
    frame(screen, 5000);
    EXPECT_EQ(screen.get_character(), 0) << "5000 ms is not more than the period";
    frame(screen, 1);
    EXPECT_EQ(screen.get_character(), 1);
    EXPECT_EQ(screen.get_gallery_time(), 0) << "the counter restarts, not carried over";
    EXPECT_EQ(screen.char_name(), Content::kPlayer.name);
    EXPECT_EQ(screen.char_desc(), Content::kPlayer.description);
    EXPECT_EQ(screen.char_sprite(), Content::kPlayer.cell);

    frame(screen, 25000);
    EXPECT_EQ(screen.get_character(), 2) << "a long frame moves one entry only";
    EXPECT_EQ(screen.get_gallery_time(), 0);

    // Every enemy in the gallery's order, then the empty entry and the player again.
    std::vector<const Content::BodyKind*> entries;
    // The loop variable is a reference, so the stored pointers lead to the gallery's own entries
    // and stay valid after the loop.
    for (const Content::EnemyKind& kind : Content::kGallery) entries.push_back(&kind);
    entries.push_back(nullptr);
    entries.push_back(&Content::kPlayer);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Content::BodyKind* body = entries[i];
        // Entry 0 is already on show after the long frame, so only later entries need a step.
        // 10001 is the shortest frame that moves a counter restarted at 0.
        if (i > 0) frame(screen, 10001);
        SCOPED_TRACE(body ? body->name : "the empty entry");
        // Place 0 is the empty entry, 1 the player, and the enemies start at 2, hence the offset.
        // After the last enemy, i equals the gallery's size and the remainder is 0.
        EXPECT_EQ(screen.get_character(), static_cast<int32_t>((i + 2) % (Content::kGallery.size() + 2)));
        EXPECT_EQ(screen.char_sprite(), body ? body->cell : 0);
        EXPECT_EQ(screen.char_name(), body ? body->name : "");
        EXPECT_EQ(screen.char_desc(), body ? body->description : "");
    }
}

// The logo travels 280 pixels in 1000 ms, from -200 to 80: at 500 ms it is at -200 + 140 = -60,
// and at 1500 ms it rests at 80.
TEST_F(TitleTest, PromptBlinksOnA1380MsCycleAndTheLogoSlidesInForASecond) {
    TitleScreen screen;
    EXPECT_EQ(screen.logo_y(1.0f), -200);
    frame(screen, 500);
    EXPECT_EQ(screen.logo_y(1.0f), -60);
    frame(screen, 1000);
    EXPECT_EQ(screen.logo_y(1.0f), 80);
    // 500 + 1000 - 1380 = 120. The next frame gives 120 + 3000 - 1380 = 1740, which is left above
    // a whole cycle.
    EXPECT_EQ(screen.get_blink_time(), 120) << "one cycle taken off, once";
    frame(screen, 3000);
    EXPECT_EQ(screen.get_blink_time(), 1740) << "a long frame takes one cycle off only";
}

TEST_F(TitleTest, LogoAndGalleryCountersRunOnThroughTheFade) {
    TitleScreen sliding;
    press(SDL_SCANCODE_RETURN);
    frame(sliding, 100);
    ASSERT_TRUE(sliding.is_starting());
    EXPECT_EQ(sliding.logo_y(1.0f), -172);
    frame(sliding, 400);
    EXPECT_EQ(sliding.get_fade_time(), 400);
    EXPECT_EQ(sliding.get_title_time(), 500);
    EXPECT_EQ(sliding.logo_y(1.0f), -60) << "the logo goes on sliding under the fade";
    EXPECT_EQ(sliding.get_gallery_time(), 5500);
    EXPECT_EQ(sliding.get_blink_time(), 100) << "only the prompt stops";

    // The gallery moves on during the fade as well.
    TitleScreen turning;
    // Return is still down from the first half, so this frame starts nothing and only brings the
    // gallery counter to 5000 + 4600 = 9600.
    frame(turning, 4600);
    release(SDL_SCANCODE_RETURN);
    press(SDL_SCANCODE_RETURN);
    // A frame of 0 ms accepts the press without moving any counter, so the 401 ms that follow
    // bring the gallery to 10001, just past its period.
    frame(turning, 0);
    ASSERT_TRUE(turning.is_starting());
    frame(turning, 401);
    EXPECT_EQ(turning.get_character(), 1);
    EXPECT_EQ(turning.get_gallery_time(), 0);
}

TEST_F(TitleTest, CountersHoldPastTwentyFourDaysOnOneScreen) {
    // A millisecond count in an int32 ends at 2^31 ms, 24.8 days: past it the logo must stay.
    constexpr unsigned int kHour = 3'600'000;
    TitleScreen screen;
    // 576 hours make 2,073,600,000 ms, still below the int32 limit of 2,147,483,647. The 48 hours
    // after them would reach 2,246,400,000, so the counter has to stop at the limit instead of
    // wrapping to a negative time.
    for (int hour = 0; hour < 24 * 24; ++hour) frame(screen, kHour);
    EXPECT_EQ(screen.get_title_time(), 24 * 24 * 3'600'000) << "24 days counted as before";
    for (int hour = 0; hour < 2 * 24; ++hour) frame(screen, kHour);
    EXPECT_EQ(screen.get_title_time(), INT32_MAX);
    EXPECT_EQ(screen.logo_y(1.0f), 80);

    // The fade has its own counter, so it can still measure its second while the title time stands
    // at its maximum.
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(frame(screen, 16));
    EXPECT_TRUE(frame(screen, 1000));
    EXPECT_FALSE(frame(screen, 1)) << "the start still ends the screen after a second";
}

}  // namespace
