// An hour of play at 60 frames a second, headless, under random input: the game's own main loop
// on a test clock, the title and the arena handing over to each other, with some frames of 0 ms
// and some stalls of several seconds. Every frame the arena is held to its rules: bodies stay
// finite, enemies arrive only by the spawn timer and leave only by being destroyed, lives stay
// within 0 to 3, the clock never runs backwards, nothing moves while the game stands still, and
// a stall in play is the player away: the arena comes back paused with its clock where it was.
// At the end the heap may hold no more than the enemies still alive explain.
//
// Settings, all optional: VOSTRIK_SOAK_FRAMES (216000, one hour), VOSTRIK_SOAK_DRAW_EVERY (300:
// besides the first frame of each kind of picture, one in this many is drawn; no check reads the
// pixels, and drawing them all in software would take most of the run) and VOSTRIK_SOAK_SEED (a
// new one each run, printed first).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "clocked_game.h"
#include "content.h"
#include "entity.h"
#include "game_screen.h"
#include "hacker.h"
#include "heap_usage.h"
#include "key_event.h"
#include "title_screen.h"
#include "util.h"

namespace {

using State = GameScreen::State;
using harness::freed;
using harness::heap_in_use;
using harness::kSeesFrees;

uint64_t setting(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    return std::strtoull(value, nullptr, 10);
}

bool finite(vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// What the spawner will make next, from a copy of the arena's engine: the starfield takes the
// first output, then each arrival a direction, a type and, for the types with their own engine,
// a seed.
class SpawnForecast {
public:
    explicit SpawnForecast(uint32_t seed) : rng(seed) { rng(); }
    const std::type_info& next() {
        Util::uniform(rng, 0.0f, 6.2831855f);
        const float u = Util::unit_draw(rng);
        const std::size_t kind = Content::enemy_kind_for(u);
        if (Content::kEnemyKinds[kind].seeded) rng();
        return harness::enemy_class(kind);
    }

private:
    std::mt19937 rng;
};

// A poor player: stretches of doing nothing, of steering home to the centre, of steering at
// random with keys or a stick, of mashing the charge; Start now and then, more eagerly when the
// game waits for it; the fullscreen key once in a long while. Everything goes through SDL's
// event queue.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : rng(seed) {}

    void act(const Screen& screen) {
        if (start_down) {
            harness::push_key(SDL_SCANCODE_RETURN, false);
            start_down = false;
        }
        if (charge_down) {
            harness::push_key(charge_key, false);
            charge_down = false;
        }
        if (--mode_frames <= 0) pick_mode();
        switch (mode) {
            case Mode::Idle:
                break;
            case Mode::Home:
                home(screen);
                if (chance(0.01)) tap_charge();
                break;
            case Mode::Keys:
                for (std::size_t k = 0; k < kDirections.size(); ++k) {
                    if (chance(0.04)) toggle(k);
                }
                if (chance(0.02)) tap_charge();
                break;
            case Mode::Stick:
                if (chance(0.1)) {
                    SDL_Event e{};
                    e.type = SDL_CONTROLLERAXISMOTION;
                    e.caxis.axis = static_cast<Uint8>(pick(0, 3));
                    e.caxis.value = static_cast<Sint16>(pick(-32768, 32767));
                    harness::push_event(e);
                }
                if (chance(0.01)) tap_charge();
                break;
            case Mode::Mash:
                if (chance(0.2)) tap_charge();
                if (chance(0.02)) toggle(static_cast<std::size_t>(pick(0, 7)));
                break;
        }
        if (chance(start_chance(screen))) {
            harness::push_key(SDL_SCANCODE_RETURN, true);
            start_down = true;
        }
        if (chance(1.0 / (60 * 600))) {
            harness::push_key(SDL_SCANCODE_F, true);
            harness::push_key(SDL_SCANCODE_F, false);
        }
    }

    // Milliseconds of the next frame: mostly a 60 Hz display, sometimes nothing at all,
    // sometimes a stall of seconds.
    unsigned int frame_ms() {
        const double r = unit(rng);
        if (r < 0.02) return 0;
        if (r < 0.02025) return static_cast<unsigned int>(pick(1500, 6000));
        return ++tick % 3 == 0 ? 16 : 17;
    }

private:
    enum class Mode { Idle, Home, Keys, Stick, Mash };
    static constexpr std::array<SDL_Scancode, 8> kDirections{SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,  SDL_SCANCODE_LEFT,
                                                             SDL_SCANCODE_RIGHT, SDL_SCANCODE_W, SDL_SCANCODE_S,
                                                             SDL_SCANCODE_A,  SDL_SCANCODE_D};

    bool chance(double p) { return unit(rng) < p; }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    void pick_mode() {
        const int m = pick(0, 19);
        mode = m < 3 ? Mode::Idle : m < 14 ? Mode::Home : m < 17 ? Mode::Keys : m < 19 ? Mode::Stick : Mode::Mash;
        mode_frames = pick(60, 60 * 12);
        if (mode == Mode::Stick) return;
        for (int axis = 0; axis < 4; ++axis) {
            SDL_Event e{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = static_cast<Uint8>(axis);
            harness::push_event(e);
        }
        if (mode == Mode::Idle || mode == Mode::Home) {
            for (std::size_t k = 0; k < kDirections.size(); ++k) {
                if (held[k]) toggle(k);
            }
        }
    }

    // Holds the arrow keys that point back to the centre of the ring, as a player keeping out
    // of trouble would; this is what lets the enemies pile up.
    void home(const Screen& screen) {
        const auto* game = dynamic_cast<const GameScreen*>(&screen);
        if (!game) return;
        // Dizzy, the buttons push the other way, and a player who knows it pushes the other way too.
        const vec2 p = game->get_dizzy_timer() > 0.0f ? -game->get_player().pos : game->get_player().pos;
        const bool want[4] = {p.y > 40.0f, p.y < -40.0f, p.x > 40.0f, p.x < -40.0f};  // up, down, left, right
        for (std::size_t k = 0; k < 4; ++k) {
            if (held[k] != want[k]) toggle(k);
        }
    }

    void toggle(std::size_t k) {
        held[k] = !held[k];
        harness::push_key(kDirections[k], held[k]);
    }

    void tap_charge() {
        charge_key = chance(0.5) ? SDL_SCANCODE_SPACE : SDL_SCANCODE_Z;
        harness::push_key(charge_key, true);
        charge_down = true;
    }

    static double start_chance(const Screen& screen) {
        if (const auto* game = dynamic_cast<const GameScreen*>(&screen)) {
            switch (game->get_state()) {
                case State::Playing: return 1.0 / (60 * 30);
                case State::Paused: return 1.0 / (60 * 4);
                case State::Dead: return 1.0 / (60 * 2);
                case State::FadeOut: return 0.0;
            }
        }
        return 1.0 / (60 * 8);
    }

    std::mt19937 rng;
    std::uniform_real_distribution<double> unit{0.0, 1.0};
    Mode mode = Mode::Idle;
    int mode_frames = 0;
    std::array<bool, 8> held{};
    bool start_down = false;
    bool charge_down = false;
    SDL_Scancode charge_key = SDL_SCANCODE_SPACE;
    unsigned int tick = 0;
};

struct Body {
    const Entity* entity;
    vec2 pos, vel;
};

// The arena as it stood before a frame.
struct Before {
    State state;
    float play_time, spawn_timer;
    int32_t lives;
    Body player;
    std::vector<Body> enemies;
};

Before look(const GameScreen& game) {
    Before b{game.get_state(), game.get_play_time(), game.get_spawn_timer(), game.get_lives(),
             {&game.get_player(), game.get_player().pos, game.get_player().vel}, {}};
    b.enemies.reserve(game.get_enemies().size());
    for (const auto& e : game.get_enemies()) b.enemies.push_back({e.get(), e->pos, e->vel});
    return b;
}

struct Figures {
    uint64_t frames = 0, draws = 0, game_ms = 0, zero_frames = 0, long_frames = 0;
    uint64_t games = 0, knock_outs = 0, pauses = 0, title_frames = 0, fullscreen_toggles = 0;
    uint64_t spawns = 0, removals = 0;
    size_t most_enemies = 0, heap_start = 0, heap_end = 0, heap_peak = 0, enemies_at_end = 0;
};

// One arena's bookkeeping. Arrivals are counted by the spawn timer, departures by the enemies
// whose memory went back to the allocator (under the address sanitizer; elsewhere by who is
// missing from the list, which leaves only the arrivals checked), and the list must always hold
// the difference. Survivors keep their order, and an arrival joins at the end as the type the
// arena's engine picks.
class ArenaWatch {
public:
    ArenaWatch(const GameScreen& game, uint32_t seed) : forecast(seed), before(look(game)) {}

    // updates: what the loop ran in the frame; stall: the frame took longer than a second.
    void check(const GameScreen& game, const std::vector<uint32_t>& updates, bool stall, Figures& figures,
               uint64_t frame) {
        // A 60 Hz display, whose stalls count no time: one update a frame, of the frame's time.
        ASSERT_EQ(updates.size(), 1u) << "frame " << frame;
        const float dt = static_cast<float>(updates[0]) / 1000.0f;
        const auto& enemies = game.get_enemies();
        const Player& player = game.get_player();
        const State state = game.get_state();

        ASSERT_TRUE(finite(player.pos) && finite(player.vel) && std::isfinite(player.angle))
            << "frame " << frame << ": player at (" << player.pos.x << ", " << player.pos.y << ")";
        for (const auto& e : enemies) {
            ASSERT_TRUE(finite(e->pos) && finite(e->vel) && std::isfinite(e->angle))
                << "frame " << frame << ": " << typeid(*e).name() << " at (" << e->pos.x << ", " << e->pos.y << ")";
        }
        ASSERT_GE(game.get_lives(), 0) << "frame " << frame;
        ASSERT_LE(game.get_lives(), 3) << "frame " << frame;
        ASSERT_GE(game.get_play_time(), before.play_time) << "frame " << frame << ": the clock ran backwards";

        // Who stayed, in the order they were in.
        std::size_t survivors = 0;
        for (const Body& b : before.enemies) {
            if (survivors < enemies.size() && enemies[survivors].get() == b.entity) ++survivors;
        }
        std::size_t departed = before.enemies.size() - survivors;
        if (kSeesFrees) {
            departed = 0;
            for (const Body& b : before.enemies) departed += freed(b.entity);
        }
        removals += departed;
        const std::size_t newcomers = enemies.size() - survivors;

        // The arena's first two frames hold its making, its loading and its first drawing:
        // however long, they are no stall.
        const bool starting = starting_frames > 0;
        if (starting) --starting_frames;
        if (stall && !starting && before.state == State::Playing) {
            ASSERT_EQ(state, State::Paused) << "frame " << frame << ": played through a stall";
            ASSERT_EQ(dt, 0.0f) << "frame " << frame << ": the stall's time was played";
        }
        if (before.state != State::Playing) {
            // Paused, knocked out or fading: the world stands still.
            ASSERT_EQ(game.get_play_time(), before.play_time) << "frame " << frame;
            ASSERT_EQ(game.get_spawn_timer(), before.spawn_timer) << "frame " << frame;
            ASSERT_EQ(game.get_lives(), before.lives) << "frame " << frame;
            ASSERT_TRUE(player.pos == before.player.pos || state == State::Playing) << "frame " << frame;
            ASSERT_EQ(enemies.size(), before.enemies.size()) << "frame " << frame;
            for (std::size_t i = 0; i < enemies.size(); ++i) {
                const Body& b = before.enemies[i];
                ASSERT_TRUE(enemies[i].get() == b.entity && enemies[i]->pos == b.pos && enemies[i]->vel == b.vel)
                    << "frame " << frame << ": enemy " << i << " moved while the game stood still";
            }
        } else {
            ASSERT_EQ(game.get_play_time(), before.play_time + dt) << "frame " << frame;
            float timer = before.spawn_timer + dt;
            const bool arrival = timer > GameScreen::kSpawnInterval;
            if (arrival) timer -= GameScreen::kSpawnInterval;
            ASSERT_EQ(game.get_spawn_timer(), timer) << "frame " << frame;

            const bool fell = game.get_lives() != before.lives;
            ASSERT_EQ(state == State::Dead, fell) << "frame " << frame;
            if (fell) {
                ASSERT_EQ(game.get_lives(), before.lives - 1) << "frame " << frame;
                ++figures.knock_outs;
            }
            if (state == State::Paused) ++figures.pauses;

            // One update a frame, never a long one: at most one arrival, and none can be carried
            // out of the ring from 10 pixels inside the rim before it is seen.
            ASSERT_EQ(newcomers, arrival ? 1u : 0u) << "frame " << frame << ": an arrival came from nowhere or went missing";
            if (arrival) {
                ++spawns;
                ASSERT_EQ(typeid(*enemies.back()), forecast.next()) << "frame " << frame;
            }
        }
        ASSERT_EQ(enemies.size(), spawns - removals)
            << "frame " << frame << ": " << spawns << " arrivals and " << removals << " departures";
        figures.most_enemies = std::max(figures.most_enemies, enemies.size());
        before = look(game);
    }

    uint64_t spawns = 0, removals = 0;

private:
    SpawnForecast forecast;
    Before before;
    int starting_frames = 2;
};

TEST(Soak, AnHourOfRandomPlayKeepsTheArenaSound) {
    const uint64_t frames = setting("VOSTRIK_SOAK_FRAMES", 216000);
    const uint64_t draw_every = std::max<uint64_t>(1, setting("VOSTRIK_SOAK_DRAW_EVERY", 300));
    const auto seed = static_cast<uint32_t>(setting("VOSTRIK_SOAK_SEED", Util::random_seed()));
    // First, so that a run that fails can be played again.
    std::printf("soak: seed %u (VOSTRIK_SOAK_SEED=%u plays this run again), %llu frames\n", seed, seed,
                static_cast<unsigned long long>(frames));
    std::fflush(stdout);

    harness::ScratchDir scratch;
    // A copy rather than a link, which Windows grants only to administrators.
    std::filesystem::copy(harness::built_content(), "content");

    std::mt19937 arena_seeds(seed);
    RandomPlayer player(seed + 1);
    uint32_t next_arena_seed = 0;
    harness::ClockedGame clocked(new TitleScreen(), [&] { return next_arena_seed = arena_seeds(); });
    Game& loop = clocked.game;
    Graphics& graphics = *loop.get_graphics();

    // Every file in the caches before measuring, so what the heap gains afterwards is play.
    for (const auto& file : Content::kFiles) {
        const std::string name(file.name);
        switch (file.kind) {
            case Content::Kind::Image: ASSERT_NE(graphics.load_image(name), nullptr) << name; break;
            case Content::Kind::Sample: ASSERT_NE(loop.get_audio()->load_chunk(name), nullptr) << name; break;
            case Content::Kind::Music: ASSERT_NE(loop.get_audio()->load_music(name), nullptr) << name; break;
        }
    }

    // The renderer's picture follows the window's mode: heap figures are compared in one mode,
    // each after a frame has been drawn.
    bool measured_fullscreen = false;
    harness::PictureWatch pictures(draw_every);

    Figures figures;
    const Screen* watched = nullptr;
    std::unique_ptr<ArenaWatch> watch;
    bool measuring = false;
    for (uint64_t frame = 0; frame < frames; ++frame) {
        player.act(*loop.get_screen());
        const unsigned int ms = player.frame_ms();
        const bool fullscreen = graphics.fullscreen();
        const Game::Frame step = clocked.update(ms);
        ASSERT_NE(step, Game::Frame::Over) << "frame " << frame;
        const Screen* current = loop.get_screen();
        if (step == Game::Frame::Kept && pictures.due(current)) {
            loop.draw();
            ++figures.draws;
        }
        figures.fullscreen_toggles += graphics.fullscreen() != fullscreen;
        ++figures.frames;
        figures.game_ms += ms;
        figures.zero_frames += ms == 0;
        figures.long_frames += ms > Game::kStallMs;

        if (const auto* game = dynamic_cast<const GameScreen*>(current)) {
            if (current != watched) {
                // A new arena, not updated yet: watched from its first frame on.
                if (watch) {
                    figures.spawns += watch->spawns;
                    figures.removals += watch->removals;
                }
                watch = std::make_unique<ArenaWatch>(*game, next_arena_seed);
                ASSERT_EQ(game->get_enemies().size(), 0u) << "frame " << frame;
                ++figures.games;
                watched = current;
                if (!measuring) {
                    measuring = true;
                    loop.draw();
                    measured_fullscreen = graphics.fullscreen();
                    figures.heap_start = heap_in_use();
                }
            } else {
                watch->check(*game, loop.frame_updates(), ms > Game::kStallMs, figures, frame);
                if (HasFatalFailure()) return;
            }
            figures.enemies_at_end = game->get_enemies().size();
        } else {
            ASSERT_NE(dynamic_cast<const TitleScreen*>(current), nullptr) << "frame " << frame;
            ++figures.title_frames;
            watched = nullptr;
            figures.enemies_at_end = 0;
        }
        if (measuring) figures.heap_peak = std::max(figures.heap_peak, heap_in_use());
    }
    // Back in the mode of the first measurement, through the key as a player would, and a few
    // frames of no time for the window to settle.
    if (graphics.fullscreen() != measured_fullscreen) {
        harness::push_key(SDL_SCANCODE_F, true);
        harness::push_key(SDL_SCANCODE_F, false);
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(clocked.update(0), Game::Frame::Over);
        loop.draw();
    }
    ASSERT_EQ(graphics.fullscreen(), measured_fullscreen);
    figures.heap_end = heap_in_use();
    if (watch) {
        figures.spawns += watch->spawns;
        figures.removals += watch->removals;
    }

    // What one more enemy may cost the heap: the largest body as the spawner makes it, a Hacker's
    // bars, its slot in the list, and what the renderer queues to draw it.
    size_t largest_arrival = 0;
    for (std::size_t kind = 0; kind < Content::kEnemyKinds.size(); ++kind) {
        std::mt19937 rng(1);
        const std::unique_ptr<Entity> body = arrive_kind(kind, vec2{}, 0.0f, rng);
        largest_arrival = std::max(largest_arrival, harness::block_bytes(dynamic_cast<const void*>(body.get())));
    }
    const size_t max_enemy_bytes =
        largest_arrival + 8 * sizeof(Hacker::Glitch) + 2 * sizeof(std::unique_ptr<Entity>) + 4 * 256;
    const size_t slack = 1 << 20;

    std::printf(
        "soak: %llu frames (%llu drawn), %llu:%02llu:%02llu of game time, %llu frames of 0 ms, %llu stalls of over a second\n"
        "soak: %llu games, %llu knock-outs, %llu pauses, %llu title frames, %llu fullscreen toggles\n"
        "soak: largest enemy count %zu, %zu alive at the end; %llu arrivals, %llu knocked out of the ring\n"
        "soak: heap %.1f MiB at the first arena, %.1f MiB at the end, peak %.1f MiB; peak resident %.1f MiB\n",
        static_cast<unsigned long long>(figures.frames), static_cast<unsigned long long>(figures.draws),
        static_cast<unsigned long long>(figures.game_ms / 3600000),
        static_cast<unsigned long long>(figures.game_ms / 60000 % 60),
        static_cast<unsigned long long>(figures.game_ms / 1000 % 60),
        static_cast<unsigned long long>(figures.zero_frames), static_cast<unsigned long long>(figures.long_frames),
        static_cast<unsigned long long>(figures.games), static_cast<unsigned long long>(figures.knock_outs),
        static_cast<unsigned long long>(figures.pauses), static_cast<unsigned long long>(figures.title_frames),
        static_cast<unsigned long long>(figures.fullscreen_toggles), figures.most_enemies, figures.enemies_at_end,
        static_cast<unsigned long long>(figures.spawns),
        static_cast<unsigned long long>(figures.removals),
        figures.heap_start / 1048576.0, figures.heap_end / 1048576.0, figures.heap_peak / 1048576.0,
        harness::peak_resident() / 1048576.0);
    std::fflush(stdout);

    EXPECT_EQ(figures.frames, frames);
    ASSERT_TRUE(measuring) << "no arena was ever reached";
    EXPECT_LE(figures.heap_end, figures.heap_start + figures.enemies_at_end * max_enemy_bytes + slack)
        << "the heap grew by more than the " << figures.enemies_at_end << " enemies alive explain";
}

}  // namespace
