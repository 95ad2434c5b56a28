#pragma once
// One self-contained mode of the game (the title, the arena). The main loop counts its frames,
// updates it once per step, draws it while it wants to stay, then asks for its successor and
// its music. It also keeps the last 30 frame times, from which a frame rate follows.

#include <array>
#include <cstdint>
#include <string>

class Audio;
class Graphics;
class Input;

class Screen {
public:
    static constexpr std::size_t kFrameWindow = 30;

    // What the player is doing here, for what surrounds the game (a browser page labels its Start
    // control and keeps a new build waiting by it): in a menu, playing, paused, waiting for Start
    // to play on after a loss, or at the end of a game.
    enum class Activity { Menu, Playing, Paused, Waiting, Over };
    // The activity's word as the page reads it: "menu", "playing", "paused", "waiting", "over".
    static const char* activity_word(Activity activity);

    Screen() = default;
    virtual ~Screen() = default;

    virtual void loader(Graphics& graphics) const;
    // Advances the screen by elapsed milliseconds; false once the screen has finished.
    virtual bool update(Input const& input, Audio& audio, unsigned int elapsed) = 0;
    // Paints the screen alpha of the way from its last update but one to its last: a picture
    // between two updates shows the moment it is drawn at. Alpha 1 is the last update itself.
    // A paused screen is drawn at the moment it was paused on, frame after frame, so it keeps
    // the poses of that picture rather than taking new ones.
    virtual void draw(Graphics& graphics, float alpha) const = 0;
    // The player has gone away (the window hidden or minimised); the screen is neither updated
    // nor drawn until the return, whose update gets 0 ms. Nothing to do by default.
    virtual void player_away(Audio& audio);
    virtual Activity activity() const;
    // A new screen owned by the caller, or null to end the game.
    virtual Screen* next_screen() const;
    // Music file for this screen; empty for silence.
    virtual std::string get_music_track() const;

    void count_frame(unsigned int ms);
    float fps() const;

private:
    std::array<uint32_t, kFrameWindow> frame_times{};
    uint32_t frame_index = 0;
};
