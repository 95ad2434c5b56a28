#pragma once
// The opening screen, and the one a finished game returns to. Over the starfield the logo slides
// down from above, "Press start" blinks near the bottom, and a slow gallery introduces the
// player's body and each enemy type with its picture, name and a line about it. Start plays a
// short jingle, fades the picture to white for a second and hands over to a new arena.

#include <cstdint>
#include <string>

#include "content.h"
#include "screen.h"
#include "space.h"
#include "sprite.h"
#include "spritemap.h"
#include "text.h"

class TitleScreen : public Screen {
public:
    static constexpr int32_t kBlinkCycleMs = 1380;
    static constexpr int32_t kPromptShownMs = 689;     // shown while the cycle is at or below this
    static constexpr int32_t kSlideMs = 1000;          // the logo's slide
    static constexpr int32_t kFadeMs = 1000;           // the white fade after Start
    static constexpr int32_t kGalleryPeriodMs = 10000;
    // The empty entry, the player and every enemy kind.
    static constexpr int32_t kGalleryEntries = static_cast<int32_t>(Content::kGallery.size()) + 2;

    TitleScreen();

    bool update(Input const& input, Audio& audio, unsigned int elapsed) override;
    void draw(Graphics& graphics, float alpha) const override;
    Screen* next_screen() const override;
    std::string get_music_track() const override;

    int32_t char_sprite() const;
    std::string char_name() const;
    std::string char_desc() const;

    int32_t get_character() const { return character; }
    int32_t get_gallery_time() const { return gallery_time; }
    int32_t get_blink_time() const { return blink_time; }
    int32_t get_title_time() const { return title_time; }
    int32_t get_fade_time() const { return fade_time; }
    bool is_starting() const { return starting; }
    // The logo's top edge for the slide alpha of the way from the last update but one to the last.
    int32_t logo_y(float alpha) const;

private:
    Text text;
    Space space;
    Sprite logo;
    SpriteMap sprites;
    int32_t blink_time = 0;
    int32_t title_time = 0;
    int32_t title_time_before = 0;  // when the last update began
    bool starting = false;
    int32_t fade_time = 0;
    int32_t character = 0;
    // Starts half a period in, so the first entry shows after 5 seconds.
    int32_t gallery_time = 5000;
};
