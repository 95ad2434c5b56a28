/*
 * Runs the title on millisecond counters that update advances and draw only reads. Until Start is
 * pressed the prompt blinks; from then on the fade counter runs instead, and once it passes its
 * limit update returns false and next_screen supplies the arena. The gallery index is looked up
 * through entry, whose null for the empty entry leaves the picture out and the name and
 * description blank.
 */
#include "title_screen.h"

#include "audio.h"
#include "content.h"
#include "game_screen.h"
#include "graphics.h"
#include "input.h"
#include "entity.h"
#include "util.h"

namespace {

// Entry 0 is the empty entry, then the player, then the enemies in Content::kGallery's order.
const Content::BodyKind* entry(int32_t character) {
    if (character == 1) return &Content::kPlayer;
    // Rejecting everything below 2 keeps the subtraction from going negative: 2 is gallery row 0
    // and kGalleryEntries - 1 the last row.
    if (character < 2 || character >= TitleScreen::kGalleryEntries) return nullptr;
    return &Content::kGallery[static_cast<std::size_t>(character - 2)];
}

}  // namespace

TitleScreen::TitleScreen()
    : text(Content::kFont, Content::kGlyphWidth, Content::kGlyphHeight, Content::kCapitalHeight),
      space(Util::random_seed()),
      logo(Content::kLogo, 0, 0, Content::kLogoWidth, Content::kLogoHeight),
      sprites(Content::kSpriteSheet, Content::kSheetColumns, Content::kCellSize, Content::kCellSize) {}

bool TitleScreen::update(Input const& input, Audio& audio, unsigned int elapsed) {
    // Saved before title_time moves, so logo_y can blend between the two.
    title_time_before = title_time;
    space.update(static_cast<float>(elapsed) / 1000.0f);
    if (starting) {
        fade_time = Util::add_ms(fade_time, elapsed);
        // A fade of exactly kFadeMs still returns true. Leaving here skips the title and gallery
        // counters.
        if (fade_time > kFadeMs) return false;
    } else {
        blink_time = Util::add_ms(blink_time, elapsed);
        // The remainder is kept so the blink holds its pace: 1391 becomes 11.
        if (blink_time > kBlinkCycleMs) blink_time -= kBlinkCycleMs;
        if (input.pressed(Input::Button::Start)) {
            // Never cleared, so a second press can neither restart the fade nor replay the sample.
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

int32_t TitleScreen::logo_y(float alpha) const {
    const float slid_ms = Util::blend(static_cast<float>(title_time_before), static_cast<float>(title_time), alpha);
    // Rises from -200 to 80 over the slide: 500 ms gives -60, and from 1000 ms on it holds at 80.
    return Util::ramp(slid_ms / static_cast<float>(kSlideMs), -200, 80);
}

void TitleScreen::draw(Graphics& graphics, float alpha) const {
    const int w = graphics.width();
    const int h = graphics.height();
    space.draw(graphics, alpha);
    logo.draw(graphics, (w - Content::kLogoWidth) / 2, logo_y(alpha));
    if (starting) {
        // Opacity of the white, about 127 at 500 ms. Within this block the name hides the blend
        // factor passed to draw.
        const int32_t alpha = Util::ramp(static_cast<float>(fade_time) / static_cast<float>(kFadeMs), 0, 255);
        graphics.draw_rect({0, 0}, {w, h}, 0xFFFFFF00u | static_cast<uint32_t>(alpha), true);
        return;
    }
    // Lines drawn larger on a small screen keep their margins: the prompt 16 px above the bottom,
    // the gallery's line 8 px under the name.
    const int line = text.line_height(graphics);
    if (blink_time <= kPromptShownMs) text.draw(graphics, "Press start", w / 2, h - 16 - line, Text::Alignment::Center);
    if (const Content::BodyKind* body = entry(character)) {
        const int cx = w / 2;
        const int cy = h / 2;
        Entity::draw_picture(sprites, graphics, {cx, cy}, body->cell, body->span);
        text.draw(graphics, char_name(), cx, cy + 40, Text::Alignment::Center);
        text.draw(graphics, char_desc(), cx, cy + 48 + line, Text::Alignment::Center);
    }
}

// Each call allocates a new arena, which the caller must delete.
Screen* TitleScreen::next_screen() const { return new GameScreen(); }

std::string TitleScreen::get_music_track() const { return Content::kTitleMusic; }

int32_t TitleScreen::char_sprite() const {
    const Content::BodyKind* e = entry(character);
    return e ? e->cell : 0;
}

std::string TitleScreen::char_name() const {
    const Content::BodyKind* e = entry(character);
    return e ? std::string(e->name) : "";
}

std::string TitleScreen::char_desc() const {
    const Content::BodyKind* e = entry(character);
    return e ? std::string(e->description) : "";
}
