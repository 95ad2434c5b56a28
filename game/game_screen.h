#pragma once
// The arena, where the game is played. The player steers a body inside a ring of radius 350 and
// charges enemies out of it; one enemy arrives every second of play. A body wholly outside the
// ring is out: an enemy is removed, the player loses one of three lives. The score is the time
// played. A small state machine runs play, pause, the knock-out and the fade after the last life.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content.h"
#include "entity.h"
#include "player.h"
#include "screen.h"
#include "space.h"
#include "sprite.h"
#include "spritemap.h"
#include "text.h"

class GameScreen : public Screen {
public:
    enum class State : int32_t { Playing = 0, Paused = 1, Dead = 2, FadeOut = 3 };

    static constexpr float kRingRadius = Content::kRingRadius;  // pixels from the centre
    static constexpr float kSpawnRadius = 340.0f;    // just inside the rim
    static constexpr float kSpawnInterval = 1.0f;    // seconds of play per enemy
    static constexpr float kPushForce = 1000.0f;     // the direction buttons' push
    static constexpr float kDizzyTime = 2.5f;        // seconds after the last touch
    static constexpr int32_t kLives = 3;
    static constexpr int32_t kFadeOutMs = 1000;
    static constexpr int kPausedVolume = 3;          // tenths of full
    static constexpr int kPlayingVolume = 10;

    GameScreen();
    // The same game for the same seed: the starfield and every arrival follow from it.
    explicit GameScreen(uint32_t seed);
    ~GameScreen() override;

    bool update(Input const& input, Audio& audio, unsigned int elapsed) override;
    void draw(Graphics& graphics, float alpha) const override;
    // Play stops in the pause, as if Start had been pressed; every other state stays as it is.
    void player_away(Audio& audio) override;
    Activity activity() const override;
    Screen* next_screen() const override;
    std::string get_music_track() const override;

    void transition(State next);
    bool out_of_bounds(Entity const& body) const;
    void spawn_enemy();

    State get_state() const { return state; }
    const Player& get_player() const { return player; }
    Player& get_player() { return player; }
    const std::vector<std::unique_ptr<Entity>>& get_enemies() const { return enemies; }
    std::vector<std::unique_ptr<Entity>>& get_enemies() { return enemies; }
    int32_t get_lives() const { return lives; }
    float get_play_time() const { return play_time; }
    float get_spawn_timer() const { return spawn_timer; }
    float get_dizzy_timer() const { return dizzy_timer; }
    int32_t get_state_time() const { return state_time; }
    const Space& get_space() const { return space; }

    // The time played as the clock shows it: 5.25, 0.07, 1:05.50, 10:00.00.
    static std::string clock_text(float seconds);

private:
    void update_playing(Input const& input, Audio& audio, float dt);
    void pause(Audio& audio);
    void collide(Audio& audio);
    void draw_tint(Graphics& graphics) const;

    std::mt19937 rng;
    State state = State::Playing;
    Player player;
    std::vector<std::unique_ptr<Entity>> enemies;
    Text text;
    SpriteMap sprites;
    Sprite mask;
    Space space;
    int32_t state_time = 0;
    float play_time = 0.0f;
    float spawn_timer = 0.0f;
    float dizzy_timer = 0.0f;
    int32_t lives = kLives;
};
