/*
 * Supplies the defaults a screen may override, and keeps frame times in a ring whose oldest entry
 * each new one replaces.
 */
#include "screen.h"

void Screen::loader(Graphics&) const {}

void Screen::player_away(Audio&) {}

Screen::Activity Screen::activity() const { return Activity::Menu; }

const char* Screen::activity_word(Activity activity) {
    switch (activity) {
        case Activity::Menu: return "menu";
        case Activity::Playing: return "playing";
        case Activity::Paused: return "paused";
        case Activity::Waiting: return "waiting";
        case Activity::Over: return "over";
    }
    // Reached only by a value outside the enumerators.
    return "menu";
}

Screen* Screen::next_screen() const { return nullptr; }

std::string Screen::get_music_track() const { return {}; }

void Screen::count_frame(unsigned int ms) {
    frame_times[frame_index] = ms;
    frame_index = (frame_index + 1) % kFrameWindow;
}

float Screen::fps() const {
    uint32_t sum = 0;
    for (uint32_t t : frame_times) sum += t;
    // 30 frames times 1000 ms: frames of 20 ms sum to 600 and give 50.
    return 30000.0f / static_cast<float>(sum);
}
