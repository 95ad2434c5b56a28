#include "title_screen.h"

#include <array>

#include "audio.h"
#include "content.h"
#include "game_screen.h"
#include "graphics.h"
#include "input.h"
#include "pusher.h"
#include "util.h"

namespace {

struct GalleryEntry {
    int32_t cell;
    const char* name;
    const char* description;
};

// Entry 0 is the empty entry; the cells are the bodies' resting pictures (the Pusher's is the
// top-left of its four).
constexpr std::array<GalleryEntry, TitleScreen::kGalleryEntries> kGallery{{
    {0, "", ""},
    {Content::kPlayerCell, "Player", "This is you.  Don't get knocked outside of the ring."},
    {Content::kPawnCell, "Pawn", "They wander aimlessly."},
    {Content::kDodgyBoiCell, "Dodgy Boi", "They will dodge if you try to charge them."},
    {Content::kKicklerCell, "Kickler", "They follow you and try to bump you when they're close."},
    {Content::kDizzyJonFirstCell, "Dizzy Jon", "They will disorient you if you touch them."},
    {Content::kPusherCells[0], "Pusher", "They are very strong but they are slow."},
    {Content::kHackerFirstCell, "Hacker", "Their presence corrupts your view."},
}};
constexpr int32_t kPusherEntry = 6;

const GalleryEntry* entry(int32_t character) {
    if (character < 0 || character >= TitleScreen::kGalleryEntries) return nullptr;
    return &kGallery[static_cast<std::size_t>(character)];
}

}  // namespace

TitleScreen::TitleScreen()
    : text(Content::kFont, Content::kGlyphWidth, Content::kGlyphHeight),
      space(Util::random_seed()),
      logo(Content::kLogo, 0, 0, Content::kLogoWidth, Content::kLogoHeight),
      sprites(Content::kSpriteSheet, Content::kSheetColumns, Content::kCellSize, Content::kCellSize) {}

bool TitleScreen::update(Input const& input, Audio& audio, unsigned int elapsed) {
    space.update(static_cast<float>(elapsed) / 1000.0f);
    if (starting) {
        fade_time = Util::add_ms(fade_time, elapsed);
        if (fade_time > kFadeMs) return false;
    } else {
        blink_time = Util::add_ms(blink_time, elapsed);
        if (blink_time > kBlinkCycleMs) blink_time -= kBlinkCycleMs;
        if (input.pressed(Input::Button::Start)) {
            starting = true;
            audio.play_sample(Content::kStartSample);
        }
    }
    title_time = Util::add_ms(title_time, elapsed);
    gallery_time = Util::add_ms(gallery_time, elapsed);
    // The gallery restarts its count rather than carrying a long frame over: one entry per move.
    if (gallery_time > kGalleryPeriodMs) {
        gallery_time = 0;
        character = (character + 1) % kGalleryEntries;
    }
    return true;
}

int32_t TitleScreen::logo_y() const {
    return Util::ramp(static_cast<float>(title_time) / static_cast<float>(kSlideMs), -200, 80);
}

void TitleScreen::draw(Graphics& graphics) const {
    const int w = graphics.width();
    const int h = graphics.height();
    space.draw(graphics);
    logo.draw(graphics, (w - Content::kLogoWidth) / 2, logo_y());
    if (starting) {
        const int32_t alpha = Util::ramp(static_cast<float>(fade_time) / static_cast<float>(kFadeMs), 0, 255);
        graphics.draw_rect({0, 0}, {w, h}, 0xFFFFFF00u | static_cast<uint32_t>(alpha), true);
        return;
    }
    if (blink_time <= kPromptShownMs) text.draw(graphics, "Press start", w / 2, h - 32, Text::Alignment::Center);
    if (character >= 1) {
        const int cx = w / 2;
        const int cy = h / 2;
        if (character == kPusherEntry) {
            Pusher::draw_picture(sprites, graphics, {cx, cy});
        } else {
            sprites.draw(graphics, char_sprite(), cx - Content::kCellSize / 2, cy - Content::kCellSize / 2);
        }
        text.draw(graphics, char_name(), cx, cy + 40, Text::Alignment::Center);
        text.draw(graphics, char_desc(), cx, cy + 64, Text::Alignment::Center);
    }
}

Screen* TitleScreen::next_screen() const { return new GameScreen(); }

std::string TitleScreen::get_music_track() const { return Content::kTitleMusic; }

int32_t TitleScreen::char_sprite() const {
    const GalleryEntry* e = entry(character);
    return e ? e->cell : 0;
}

std::string TitleScreen::char_name() const {
    const GalleryEntry* e = entry(character);
    return e ? e->name : "";
}

std::string TitleScreen::char_desc() const {
    const GalleryEntry* e = entry(character);
    return e ? e->description : "";
}
