/*
 * Runs the arena one update at a time. `update` branches on the state, and only Playing reaches
 * `update_playing`, which moves the player, then the enemies, drops the enemies that have left the
 * ring, and resolves collisions after that. In the other states the bodies hold still while
 * state_time counts; `transition` zeroes it, and both the tints and the end of the fade read it.
 * The starfield's seed and the arrivals draw on one engine, so the order of the draws shapes the
 * whole game for a given seed.
 */
#include "game_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio.h"
#include "content.h"
#include "graphics.h"
#include "input.h"
#include "title_screen.h"
#include "util.h"

namespace {

using Button = Input::Button;

// Opacity ramps of the state tints: duration in milliseconds, full opacity.
struct Tint {
    uint32_t rgb;
    float duration_ms;
    int32_t max_alpha;
};
constexpr Tint kPauseTint{0x000000, 200.0f, 153};
constexpr Tint kKnockOutTint{0xFF0000, 500.0f, 105};
constexpr Tint kFadeTint{0x000000, 1000.0f, 255};

// Packs 0xRRGGBB and an opacity into 0xRRGGBBAA: 0xFF0000 with 105 gives 0xFF000069. Alpha must
// lie in 0 to 255, or its upper bits would spill into the colour.
uint32_t with_alpha(uint32_t rgb, int32_t alpha) { return (rgb << 8) | static_cast<uint32_t>(alpha); }

}  // namespace

// The generator lays the font out as Text reads it.
static_assert(Content::kFontColumns == Text::kColumns && Content::kFirstGlyph == Text::kFirstCode &&
              Content::kLastGlyph == Text::kLastCode);

GameScreen::GameScreen() : GameScreen(Util::random_seed()) {}

// The starfield takes the engine's first output, so arrivals start from the second. This relies on
// rng being declared before space in the class, since members are initialised in declaration
// order.
GameScreen::GameScreen(uint32_t seed)
    : rng(seed),
      text(Content::kFont, Content::kGlyphWidth, Content::kGlyphHeight, Content::kCapitalHeight),
      sprites(Content::kSpriteSheet, Content::kSheetColumns, Content::kCellSize, Content::kCellSize),
      mask(Content::kMask, 0, 0, Content::kMaskWidth, Content::kMaskHeight),
      space(rng()) {}

GameScreen::~GameScreen() = default;

bool GameScreen::update(Input const& input, Audio& audio, unsigned int elapsed) {
    const float dt = static_cast<float>(elapsed) / 1000.0f;
    // In every state, so bodies that stand still are drawn still; but the pause, which is drawn
    // as the picture it was paused on, poses and all.
    if (state != State::Paused) {
        player.keep_pose();
        for (auto& enemy : enemies) enemy->keep_pose();
    }
    space.update(dt);
    const auto start_pressed = input.pressed(Button::Start);
    switch (state) {
        case State::Playing:
            update_playing(input, audio, dt);
            return true;
        case State::Paused:
            state_time = Util::add_ms(state_time, elapsed);
            if (start_pressed) {
                audio.music_volume(kPlayingVolume);
                transition(State::Playing);
            }
            return true;
        case State::Dead:
            state_time = Util::add_ms(state_time, elapsed);
            if (start_pressed) {
                if (lives != 0) {
                    // Only the player and the dizziness start afresh; the enemies, the clock and
                    // the spawn timer go on from where the fall stopped them.
                    player.reset();
                    dizzy_timer = 0.0f;
                    transition(State::Playing);
                } else {
                    transition(State::FadeOut);
                }
            }
            return true;
        case State::FadeOut:
            state_time = Util::add_ms(state_time, elapsed);
            // The one path that returns false. The limit equals kFadeTint's duration, so the
            // screen ends as the black ramp completes; at exactly 1000 ms it still returns true.
            return state_time <= kFadeOutMs;
    }
    return true;
}

void GameScreen::update_playing(Input const& input, Audio& audio, float dt) {
    play_time += dt;
    spawn_timer += dt;
    dizzy_timer -= dt;

    // At most one arrival per frame; a long frame's remainder waits in the timer.
    if (spawn_timer > kSpawnInterval) {
        spawn_timer -= kSpawnInterval;
        spawn_enemy();
    }

    // Opposite buttons held together cancel to 0.
    const int dy = (input.held(Button::Down) ? 1 : 0) - (input.held(Button::Up) ? 1 : 0);
    const int dx = (input.held(Button::Right) ? 1 : 0) - (input.held(Button::Left) ? 1 : 0);

    // The charge goes along the facing the player had after the previous frame.
    if (input.pressed(Button::A)) {
        player.charge();
        audio.play_sample(Content::kDashSample);
    }

    vec2 force{};
    if (dx != 0 || dy != 0) {
        // Going through the angle gives diagonals the same push as straight moves: right and down
        // together give about (707, 707), of length 1000, not (1000, 1000). While the player is
        // dizzy the negative strength reverses the steering.
        const float theta = Util::atan2(static_cast<float>(dy), static_cast<float>(dx));
        const float strength = dizzy_timer > 0.0f ? -kPushForce : kPushForce;
        force = vec2{Util::cos(theta), Util::sin(theta)} * strength;
    }
    player.update(dt, force);

    // Runs after the player's move, so enemies aim at the player's new position; an enemy that
    // arrived this frame already moves here.
    for (auto& enemy : enemies) enemy->update(dt, player);

    std::erase_if(enemies, [this](const std::unique_ptr<Entity>& enemy) { return out_of_bounds(*enemy); });

    // Leaving Playing keeps this test from running again until Start resets the player, so one
    // fall costs one life. The rest of the frame still runs, collisions included.
    const bool knocked_out = out_of_bounds(player);
    if (knocked_out) {
        audio.play_sample(Content::kDeadSample);
        lives -= 1;
        if (lives == 0) audio.play_music(Content::kGameOverMusic, true);
        transition(State::Dead);
    }

    collide(audio);

    // A fall and a Start press in one frame: the fall wins. Pausing here would leave the player
    // outside the ring, to be counted out again after the pause.
    if (!knocked_out && input.pressed(Button::Start)) pause(audio);
}

void GameScreen::pause(Audio& audio) {
    audio.music_volume(kPausedVolume);
    transition(State::Paused);
}

void GameScreen::player_away(Audio& audio) {
    if (state == State::Playing) pause(audio);
}

Screen::Activity GameScreen::activity() const {
    switch (state) {
        case State::Playing: return Activity::Playing;
        case State::Paused: return Activity::Paused;
        case State::Dead: return lives == 0 ? Activity::Over : Activity::Waiting;
        case State::FadeOut: return Activity::Over;
    }
    return Activity::Playing;
}

void GameScreen::collide(Audio& audio) {
    for (auto& e : enemies) {
        if (e->collision(player)) {
            if (e->dizzying()) {
                // The sound plays only when dizziness begins, while every further touch restarts
                // the full 2.5 seconds.
                if (dizzy_timer <= 0.0f) audio.play_sample(Content::kDizzySample);
                dizzy_timer = kDizzyTime;
            } else {
                audio.play_random_sample(Content::kHitSample, Content::kHitVariants);
            }
        }
        // Every pair meets twice, once from each side, each call seeing the other's new state.
        for (auto& o : enemies) {
            if (o != e) e->collision(*o);
        }
    }
}

void GameScreen::transition(State next) {
    state_time = 0;
    state = next;
}

// A body is out once its whole disc has cleared the ring, just touching it from outside included.
// With radius 10 the bound is 360, so a body at (216, 288), exactly 360 from the centre, is out.
// Comparing squares avoids a square root.
bool GameScreen::out_of_bounds(Entity const& body) const {
    const float bound = kRingRadius + body.shape().radius;
    return length_squared(body.pos) >= bound * bound;
}

void GameScreen::spawn_enemy() {
    // The angle is drawn before the kind, and `arrive_kind` may draw from the same engine
    // afterwards; reordering these would change the game a seed produces.
    const float a = Util::uniform(rng, 0.0f, 2 * std::numbers::pi_v<float>);
    const float u = Util::unit_draw(rng);
    const vec2 p{kSpawnRadius * Util::cos(a), kSpawnRadius * Util::sin(a)};
    // Half a turn from the spawn angle faces the centre: at a = 0 the body stands at (340, 0) and
    // looks along negative x.
    const float facing = a + std::numbers::pi_v<float>;

    // Each bound belongs to the row it opens (Content::kEnemyKinds).
    enemies.push_back(arrive_kind(Content::enemy_kind_for(u), p, facing, rng));
}

Screen* GameScreen::next_screen() const { return new TitleScreen(); }

std::string GameScreen::get_music_track() const { return Content::kArenaMusic; }

// Hundredths are cut, not rounded. For 65.5, s is 65, giving "1:", then a padding zero and "5.",
// then c = 50: "1:05.50". Below a minute the seconds are not padded.
std::string GameScreen::clock_text(float t) {
    const int32_t s = static_cast<int32_t>(std::floor(t));
    std::string out;
    if (s >= 60) {
        out += std::to_string(s / 60) + ":";
        if (s % 60 <= 9) out += "0";
    }
    out += std::to_string(s % 60) + ".";
    const int32_t c = static_cast<int32_t>(std::floor((t - static_cast<float>(s)) * 100.0f));
    if (c <= 9) out += "0";
    out += std::to_string(c);
    return out;
}

void GameScreen::draw(Graphics& graphics, float alpha) const {
    const int w = graphics.width();
    const int h = graphics.height();

    space.draw(graphics, alpha);
    mask.draw(graphics, 0, 0);
    for (const auto& enemy : enemies) enemy->draw(graphics, alpha);
    player.draw(graphics, alpha);
    graphics.draw_circle({w / 2, h / 2}, static_cast<int>(kRingRadius), 0xFFFFFFFF, false);
    text.draw(graphics, clock_text(play_time), w, 0, Text::Alignment::Right);
    for (int i = 0; i < lives; ++i) sprites.draw(graphics, Content::kLifeIcon.cell, Content::kCellSize * i, 0);
    // Overlays come after the clock and the life icons and so can cover them; the state tint then
    // goes over everything.
    for (const auto& enemy : enemies) enemy->draw_overlay(graphics);
    draw_tint(graphics);
}

void GameScreen::draw_tint(Graphics& graphics) const {
    const int w = graphics.width();
    const int h = graphics.height();
    const auto fill = [&](Tint tint) {
        const int32_t alpha = Util::ramp(static_cast<float>(state_time) / tint.duration_ms, 0, tint.max_alpha);
        graphics.draw_rect({0, 0}, {w, h}, with_alpha(tint.rgb, alpha), true);
    };
    const auto message = [&](const std::string& words) {
        text.draw(graphics, words, w / 2, (h - text.line_height(graphics)) / 2, Text::Alignment::Center);
    };
    switch (state) {
        case State::Playing:
            break;
        case State::Paused:
            fill(kPauseTint);
            message("Paused");
            break;
        case State::Dead:
            fill(kKnockOutTint);
            if (lives == 0) message("Game Over");
            break;
        case State::FadeOut:
            // state_time restarted with the fade, so the red is laid at its full opacity here
            // instead of ramping up from nothing again beneath the black.
            graphics.draw_rect({0, 0}, {w, h}, with_alpha(kKnockOutTint.rgb, kKnockOutTint.max_alpha), true);
            fill(kFadeTint);
            break;
    }
}
