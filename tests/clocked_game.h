#pragma once
// The real Game on a clock the test moves: each frame lasts the milliseconds the test says, so an
// hour of play, a frame of 0 ms or one of several seconds run in moments and the same way every
// time. The title seeds each arena it starts from the system; here each new arena is replaced,
// before its first update, by one of a seed the test chooses, so a run can be replayed. A test
// that reads no pixels draws only the frames a PictureWatch calls for, through Game::draw. A
// DisplayClock gives the frames of a display of any rate.

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <typeinfo>
#include <utility>

#include "bodies.h"
#include "content.h"
#include "frame_fixture.h"
#include "game.h"
#include "game_screen.h"
#include "harness.h"
#include "title_screen.h"

namespace harness {

// A steady display of hz refreshes a second, read by a millisecond clock: the n-th step ends at
// floor(n * 1000 / hz) ms, so at 60 Hz the steps run 16, 17, 17, and at 144 Hz 6 and 7 ms.
class DisplayClock {
public:
    explicit DisplayClock(double hz) : hz(hz) {}
    unsigned int next() {
        ++n;
        return static_cast<unsigned int>(static_cast<double>(n) * 1000.0 / hz) -
               static_cast<unsigned int>(static_cast<double>(n - 1) * 1000.0 / hz);
    }

private:
    double hz;
    uint64_t n = 0;
};

class ClockedGame {
public:
    // Starts the game on first, windowed, with the default mixer.
    ClockedGame(Screen* first, std::function<uint32_t()> arena_seed)
        : game(config(), [this] { return now; }), arena_seed(std::move(arena_seed)) {
        game.start(first);
    }

    // The first half of a frame lasting ms milliseconds; Game::draw paints it.
    Game::Frame update(unsigned int ms) {
        now += ms;
        const Game::Frame frame = game.update();
        if (frame == Game::Frame::HandedOver && dynamic_cast<const GameScreen*>(game.get_screen())) {
            game.set_screen(new GameScreen(arena_seed()));
        }
        return frame;
    }

    Game game;

private:
    static Game::Config config() {
        Game::Config c;
        c.graphics = window_config();
        return c;
    }

    uint32_t now = 0;
    std::function<uint32_t()> arena_seed;
};

// Pictures are slow to draw in software and most of a long run's checks read none. Drawing the
// first frame of each screen, the first frame of each kind of picture the run has not drawn yet
// (the title's slide, gallery entry and fade; the arena's state and lives with each set of kinds
// of body on show) and one frame in every so many still runs every drawing path, under the
// sanitizers too, in a small part of the time.
class PictureWatch {
public:
    explicit PictureWatch(uint64_t every) : every(every) {}

    // Whether the frame just updated should be drawn.
    bool due(const Screen* screen) {
        const bool new_screen = screen != last_screen;
        last_screen = screen;
        const bool new_kind = drawn.insert(kind(screen)).second;
        return new_screen || new_kind || ++frames % every == 0;
    }

private:
    // The screen's type, then what tells its pictures apart.
    using Kind = std::array<int, 4>;

    static Kind kind(const Screen* screen) {
        if (const auto* title = dynamic_cast<const TitleScreen*>(screen)) {
            return {1, title->is_starting(), title->get_character(), title->get_title_time() < TitleScreen::kSlideMs};
        }
        if (const auto* arena = dynamic_cast<const GameScreen*>(screen)) {
            int bodies = 0;
            for (const auto& enemy : arena->get_enemies()) {
                for (std::size_t i = 0; i < Content::kEnemyKinds.size(); ++i) {
                    if (typeid(*enemy) == enemy_class(i)) bodies |= 1 << i;
                }
            }
            return {2, static_cast<int>(arena->get_state()), arena->get_lives(), bodies};
        }
        return {0, 0, 0, 0};
    }

    uint64_t every;
    uint64_t frames = 0;
    const Screen* last_screen = nullptr;
    std::set<Kind> drawn;
};

}  // namespace harness
