// The main loop with small recording screens: what happens in a step and in which order, the
// elapsed time, the screen handover and its music through the real mixer, the fullscreen key, the
// player going away and coming back, and a start that cannot show the game.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game.h"
#include "harness.h"
#include "key_event.h"
#include "music_fade.h"
#include "virtual_pad.h"

namespace {

// What the recording screens saw, shared by all of them.
struct Record {
    std::vector<std::string> log;
    struct Update {
        std::string screen;
        unsigned int elapsed;
        float fps;
        bool fullscreen_pressed;
        bool fullscreen_now;
        bool start_pressed;
    };
    std::vector<Update> updates;
    Game* game = nullptr;
    uint32_t now_ms = 1000;  // the game's clock: time passes only where a screen says it does
};

struct Script {
    std::string name{};
    std::string track{};
    int stays = 1000;                 // updates that return true before the one that finishes
    std::function<Screen*()> next{};  // the successor; none ends the game
    unsigned int update_ms = 0;  // how long the update takes on the game's clock
    unsigned int loader_ms = 0;
};

class Probe : public Screen {
public:
    Probe(Record& record, Script script) : record(record), script(std::move(script)) { note("created"); }
    ~Probe() override { note("destroyed"); }

    void loader(Graphics&) const override {
        note("loader");
        record.now_ms += script.loader_ms;
    }
    bool update(Input const& input, Audio&, unsigned int elapsed) override {
        note("update");
        record.updates.push_back({script.name, elapsed, fps(), input.pressed(Input::Button::Fullscreen),
                                  record.game->get_graphics()->fullscreen(), input.pressed(Input::Button::Start)});
        record.now_ms += script.update_ms;
        return script.stays-- > 0;
    }
    void draw(Graphics&, float) const override { note("draw"); }
    void player_away(Audio&) override { note("away"); }
    Screen* next_screen() const override {
        note("next");
        return script.next ? script.next() : nullptr;
    }
    std::string get_music_track() const override {
        note("track");
        return script.track;
    }

private:
    void note(const char* what) const { record.log.push_back(script.name + ":" + what); }
    Record& record;
    Script script;
};

// Overrides nothing it need not: no successor, no music.
class Plain : public Screen {
public:
    explicit Plain(Record& record) : record(record) {}
    bool update(Input const&, Audio&, unsigned int) override {
        record.log.push_back("plain:update");
        return false;
    }
    void draw(Graphics&, float) const override { record.log.push_back("plain:draw"); }

private:
    Record& record;
};

class GameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        harness::write_wav("a.wav", 5000);
        harness::write_wav("b.wav", 1000);
        Game::Config config;
        config.graphics = harness::window_config();
        game = std::make_unique<Game>(config, [this] { return record.now_ms; });
        record.game = game.get();
    }
    void TearDown() override { game.reset(); }

    Probe* probe(Script script) { return new Probe(record, std::move(script)); }
    // One step of a 60 Hz display: ms pass on the game's clock, then the loop runs once.
    bool step(uint32_t ms = 16) {
        record.now_ms += ms;
        return game->step();
    }
    std::function<Screen*()> then(Script script) {
        return [this, script] { return probe(script); };
    }


    harness::ScratchDir scratch;
    Record record;
    std::unique_ptr<Game> game;
};

using Log = std::vector<std::string>;

TEST_F(GameLoop, QuitEndsTheStepBeforeTheUpdate) {
    game->start(probe({.name = "a"}));
    ASSERT_TRUE(step());
    harness::push_quit();
    EXPECT_FALSE(step(17));
    EXPECT_EQ(record.log, (Log{"a:created", "a:track", "a:loader", "a:update", "a:draw"}))
        << "nothing updated or drawn in the quitting step";
    ASSERT_NE(game->get_screen(), nullptr);

    // The quitting step did not restart the clock: the next elapsed counts from the step before.
    ASSERT_TRUE(step(0));
    ASSERT_EQ(record.updates.size(), 2u);
    EXPECT_EQ(record.updates[1].elapsed, 17u);
}

TEST_F(GameLoop, AFinishedScreenIsNotDrawnAndItsSuccessorRunsNextStep) {
    game->start(probe({.name = "a", .stays = 0, .next = then({.name = "b"})}));
    ASSERT_TRUE(step());
    EXPECT_EQ(record.log, (Log{"a:created", "a:track", "a:loader", "a:update", "a:next", "b:created",
                               "a:destroyed", "b:track", "b:loader"}));
    record.log.clear();
    ASSERT_TRUE(step());
    EXPECT_EQ(record.log, (Log{"b:update", "b:draw"}));
    EXPECT_EQ(record.updates.back().screen, "b");
}

TEST_F(GameLoop, ElapsedCountsFromTheStartOfThePreviousStep) {
    // The first elapsed includes the first screen's loader; a change of screen passes on the old
    // screen's update and the new screen's loader.
    // The times are a 60 Hz display's, so each step is one update of its own time.
    game->start(probe({.name = "a",
                       .stays = 1,
                       .next = then({.name = "b", .loader_ms = 16}),
                       .update_ms = 17,
                       .loader_ms = 16}));
    ASSERT_TRUE(game->step());
    ASSERT_TRUE(game->step());
    ASSERT_TRUE(game->step());
    ASSERT_EQ(record.updates.size(), 3u);
    EXPECT_EQ(record.updates[0].elapsed, 16u) << "the loader ran after the clock was read";
    EXPECT_EQ(record.updates[1].elapsed, 17u) << "the previous update's time";
    EXPECT_EQ(record.updates[2].screen, "b");
    EXPECT_EQ(record.updates[2].elapsed, 33u) << "the finishing update and the new loader";

    // The frame was counted before the update, with the same elapsed.
    EXPECT_EQ(record.updates[0].fps, 30000.0f / static_cast<float>(record.updates[0].elapsed));
    EXPECT_EQ(record.updates[2].fps, 30000.0f / static_cast<float>(record.updates[2].elapsed))
        << "a new screen starts its own ring";
}

TEST_F(GameLoop, AHandedClockTimesEveryFrameAndUpdateLeavesTheDrawingToTheCaller) {
    // Started a few milliseconds before the counter wraps.
    uint32_t now = 0xFFFFFFF8u;
    Game::Config config;
    config.graphics = harness::window_config();
    game.reset();
    game = std::make_unique<Game>(config, [&] { return now; });
    record.game = game.get();
    game->start(probe({.name = "a", .stays = 2, .next = then({.name = "b", .stays = 0})}));
    record.log.clear();

    struct Frame {
        uint32_t ms;
        Game::Frame outcome;
        Log log;
    };
    // A 60 Hz display's steps, a step of no time among them, so each is one update of its time.
    const Frame frames[] = {
        {16, Game::Frame::Kept, {"a:update"}},
        {0, Game::Frame::Kept, {"a:update"}},
        {17, Game::Frame::HandedOver, {"a:update", "a:next", "b:created", "a:destroyed", "b:track", "b:loader"}},
        {17, Game::Frame::Over, {"b:update", "b:next", "b:destroyed"}},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.ms);
        now += frame.ms;
        EXPECT_EQ(game->update(), frame.outcome);
        EXPECT_EQ(record.updates.back().elapsed, frame.ms) << "across the wrap too";
        EXPECT_EQ(record.log, frame.log) << "nothing drawn by update";
        record.log.clear();
        if (frame.outcome == Game::Frame::Kept) {
            game->draw();
            EXPECT_EQ(record.log, Log{"a:draw"});
            record.log.clear();
        }
    }
}

TEST_F(GameLoop, MusicHandover) {
    Audio* audio = nullptr;
    auto check = [&](const char* when, const std::string& current, const std::string& remembered) {
        SCOPED_TRACE(when);
        EXPECT_EQ(audio->current_music(), current);
        EXPECT_EQ(game->get_music_track(), remembered);
    };
    game->start(probe({.name = "a",
                       .track = "a.wav",
                       .stays = 0,
                       .next = then({.name = "b",
                                     .track = "a.wav",
                                     .stays = 0,
                                     .next = then({.name = "c",
                                                   .stays = 0,
                                                   .next = then({.name = "d",
                                                                 .track = "a.wav",
                                                                 .stays = 0,
                                                                 .next = then({.name = "e", .track = "b.wav"})})})})}));
    audio = game->get_audio();
    check("first screen", "a.wav", "a.wav");
    EXPECT_TRUE(audio->music_playing());
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    ASSERT_TRUE(harness::fade_settles());

    // A restart would put the 5 s track back to its start.
    Mix_Music* a = audio->load_music("a.wav");
    const double before = Mix_GetMusicPosition(a);
    ASSERT_GT(before, 0.3);
    ASSERT_TRUE(step());
    check("same track", "a.wav", "a.wav");
    EXPECT_TRUE(audio->music_playing());
    EXPECT_GE(Mix_GetMusicPosition(a), before) << "restarted";
    EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING) << "faded again";

    ASSERT_TRUE(step());
    check("no track", "", "a.wav");
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);

    ASSERT_TRUE(step());
    check("the remembered track again", "", "a.wav");
    EXPECT_NE(Mix_FadingMusic(), MIX_FADING_IN) << "not started again";

    ASSERT_TRUE(step());
    check("a new track", "b.wav", "b.wav");
    EXPECT_TRUE(audio->music_playing());
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
}

TEST_F(GameLoop, ControllersStartAfterTheFirstPictureAndAPadThenDrivesTheGame) {
    game->start(probe({.name = "a"}));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "nothing looks for controllers before the window shows";
    ASSERT_TRUE(step());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    ASSERT_TRUE(step());
    ASSERT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "started in the update after the first picture";

    harness::VirtualPad pad;
    ASSERT_TRUE(pad.attach()) << SDL_GetError();
    ASSERT_TRUE(pad.open()) << SDL_GetError();
    ASSERT_TRUE(step());
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    ASSERT_TRUE(step());
    EXPECT_TRUE(record.updates.back().start_pressed);
    pad.detach();
}

TEST_F(GameLoop, NoSuccessorEndsTheLoop) {
    // A screen overriding neither successor nor music silences the game and then ends it.
    game->start(probe({.name = "a", .track = "a.wav", .stays = 0, .next = [this] { return new Plain(record); }}));
    // A fade-out begun early in a fade-in starts from that low volume and ends at once, so let the
    // fade-in finish first and the fade-out take its whole half second.
    ASSERT_TRUE(harness::fade_settles());
    ASSERT_TRUE(step());
    EXPECT_EQ(game->get_audio()->current_music(), "");
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    record.log.clear();
    EXPECT_FALSE(step());
    EXPECT_EQ(record.log, (Log{"plain:update"})) << "nothing drawn after the last update";
    EXPECT_EQ(game->get_screen(), nullptr);
}

TEST_F(GameLoop, LoopReturnsWhenTheChainEnds) {
    // Each update takes a 60 Hz display's frame.
    game->loop(probe({.name = "a", .stays = 2, .update_ms = 16, .loader_ms = 16}));
    EXPECT_EQ(record.log, (Log{"a:created", "a:track", "a:loader", "a:update", "a:draw", "a:update", "a:draw",
                               "a:update", "a:next", "a:destroyed"}));
}

TEST_F(GameLoop, FullscreenKeyTogglesOncePerPressBeforeTheUpdate) {
    game->start(probe({.name = "a"}));
    SDL_Window* window = game->get_graphics()->sdl_window();
    auto desktop = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    ASSERT_FALSE(game->get_graphics()->fullscreen());

    struct Step {
        const char* what;
        std::function<void()> events;
        bool pressed, fullscreen;
    };
    const Step steps[] = {
        {"press F", [] { harness::push_key(SDL_SCANCODE_F, true); }, true, true},
        {"F held, no event", [] {}, false, true},
        {"key repeat", [] { harness::push_key(SDL_SCANCODE_F, true, 1); }, false, true},
        {"another key", [] { harness::push_key(SDL_SCANCODE_SPACE, true); }, false, true},
        {"release and press again",
         [] {
             harness::push_key(SDL_SCANCODE_F, false);
             harness::push_key(SDL_SCANCODE_F, true);
         },
         true, false},
        {"release", [] { harness::push_key(SDL_SCANCODE_F, false); }, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.events();
        ASSERT_TRUE(step());
        const Record::Update& seen = record.updates.back();
        EXPECT_EQ(seen.fullscreen_pressed, s.pressed) << "the screen sees the button too";
        EXPECT_EQ(seen.fullscreen_now, s.fullscreen) << "toggled before the update";
        EXPECT_EQ(desktop(), s.fullscreen);
    }
    EXPECT_EQ(record.updates.size(), std::size(steps));
}

TEST_F(GameLoop, EveryFrameIsDrawnAndEachPressReachesTheFirstUpdateAfterIt) {
    // On a 144 Hz display most steps run no update, and at 60 Hz a step of three refreshes runs
    // three. Start is pressed before the steps marked: no press may be lost or seen twice.
    struct Step {
        uint32_t ms;
        int presses;             // Start pressed before the step; 2: pressed and let go again
        std::vector<bool> seen;  // what each of the step's updates saw of Start
    };
    // Ticks owed and played: 7, 14, 21 plays 17; 11, 18 plays 17; 8, 15, 22 plays 16; 13, 20
    // plays 17; 53 plays 17, 16 and 17; 38 plays 17 and 16; 12, 19 plays 17.
    const Step steps[] = {
        {7, 0, {}},
        {7, 1, {}},  // no update: the press waits
        {7, 0, {true}},
        {7, 0, {}},
        {7, 0, {false}},
        {7, 1, {}},
        {7, 0, {}},  // through two steps without an update
        {7, 0, {true}},
        {7, 2, {}},
        {7, 0, {true}},  // let go before any update saw it: still one press
        {50, 1, {true, false, false}},  // one step, several updates: the first has the press
        {35, 0, {false, false}},
        {7, 1, {}},
        {7, 0, {true}},
    };
    game->start(probe({.name = "a"}));
    record.log.clear();
    int step_number = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++step_number);
        if (s.presses > 0) harness::push_key(SDL_SCANCODE_RETURN, true);
        if (s.presses > 1) harness::push_key(SDL_SCANCODE_RETURN, false);
        const std::size_t before = record.updates.size();
        ASSERT_TRUE(step(s.ms));
        std::vector<bool> seen;
        for (std::size_t i = before; i < record.updates.size(); ++i) seen.push_back(record.updates[i].start_pressed);
        EXPECT_EQ(seen, s.seen);
        EXPECT_EQ(record.log.back(), "a:draw") << "drawn, whether updated or not";
        harness::push_key(SDL_SCANCODE_RETURN, false);
        record.log.clear();
    }
}

TEST_F(GameLoop, TimeAwayIsNotPlayTimeAndNothingRunsOrSoundsMeanwhile) {
    struct Away {
        const char* how;
        std::vector<Uint8> leave, back;
        bool same_frame;  // a browser runs no frame while its page is hidden
    };
    const Away ways[] = {
        {"window unmapped", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED},
         {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}, false},
        {"window minimised", {SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_RESTORED}, false},
        {"minimised, brought back maximised", {SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_MAXIMIZED}, false},
        {"page hidden", {SDL_WINDOWEVENT_HIDDEN}, {SDL_WINDOWEVENT_SHOWN}, true},
    };
    game->start(probe({.name = "a", .track = "a.wav"}));
    Mix_Chunk* sample = game->get_audio()->load_chunk("b.wav");
    for (const Away& way : ways) {
        SCOPED_TRACE(way.how);
        record.now_ms += 16;
        ASSERT_TRUE(game->step());
        ASSERT_NE(Mix_PlayChannel(-1, sample, -1), -1) << Mix_GetError();
        record.log.clear();
        const std::size_t updates = record.updates.size();

        for (Uint8 what : way.leave) harness::push_window(what);
        if (!way.same_frame) {
            record.now_ms += 16;
            ASSERT_TRUE(game->step());
            EXPECT_EQ(record.log, (Log{"a:away"})) << "told once, then neither updated nor drawn";
            EXPECT_EQ(Mix_PausedMusic(), 1);
            EXPECT_EQ(Mix_Paused(-1), 1) << "the sample waits too";
            // A key while away wakes the loop but moves nothing.
            harness::push_key(SDL_SCANCODE_SPACE, true);
            record.now_ms += 3000;
            ASSERT_TRUE(game->step());
            harness::push_key(SDL_SCANCODE_SPACE, false);
            EXPECT_EQ(record.log, (Log{"a:away"}));
            EXPECT_EQ(record.updates.size(), updates);
        }
        for (Uint8 what : way.back) harness::push_window(what);
        record.now_ms += 8000;
        ASSERT_TRUE(game->step());
        EXPECT_EQ(record.log, (Log{"a:away", "a:update", "a:draw"}));
        ASSERT_EQ(record.updates.size(), updates + 1);
        EXPECT_EQ(record.updates.back().elapsed, 0u) << "the frame that sees the return";
        EXPECT_EQ(Mix_PausedMusic(), 0);
        EXPECT_EQ(Mix_Paused(-1), 0);
        EXPECT_EQ(Mix_Playing(-1), 1);
        Mix_HaltChannel(-1);

        record.now_ms += 17;
        ASSERT_TRUE(game->step());
        EXPECT_EQ(record.updates.back().elapsed, 17u) << "then the clock runs as before";
    }
}

TEST_F(GameLoop, AWindowInViewWithoutTheKeyboardIsNotAway) {
    game->start(probe({.name = "a"}));
    harness::push_window(SDL_WINDOWEVENT_FOCUS_LOST);
    record.now_ms += 16;
    ASSERT_TRUE(game->step());
    EXPECT_EQ(record.log, (Log{"a:created", "a:track", "a:loader", "a:update", "a:draw"}));
    EXPECT_EQ(record.updates.back().elapsed, 16u);
    EXPECT_FALSE(game->get_input().away());
}

TEST_F(GameLoop, AwayTheLoopWaitsForTheReturnOrAQuit) {
    game->start(probe({.name = "a"}));
    ASSERT_TRUE(step());
    harness::push_window(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(step());
    ASSERT_TRUE(game->get_input().away());

    // Queued later from another thread: a loop that did not wait would see no return this step.
    SDL_TimerID timer = SDL_AddTimer(
        50,
        [](Uint32, void*) -> Uint32 {
            harness::push_window(SDL_WINDOWEVENT_RESTORED);
            return 0;
        },
        nullptr);
    ASSERT_NE(timer, 0) << SDL_GetError();
    record.now_ms += 5000;
    // Another event may wake the wait first (a real window gets its own, as under wine): such a
    // step stays away and updates nothing. A loop that did not wait would spend these few steps
    // long before the return is queued.
    for (int step = 0; step < 20 && game->get_input().away(); ++step) {
        ASSERT_TRUE(game->step());
        if (game->get_input().away()) {
            EXPECT_EQ(record.updates.size(), 1u) << "nothing runs while away";
        }
    }
    EXPECT_FALSE(game->get_input().away());
    ASSERT_EQ(record.updates.size(), 2u);
    EXPECT_EQ(record.updates.back().elapsed, 0u);

    harness::push_window(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(game->step());
    harness::push_quit();
    EXPECT_FALSE(game->step()) << "a quit request ends the loop while away";
    EXPECT_EQ(record.updates.size(), 2u);
}

TEST(GameStart, AVideoSystemThatCannotShowTheGameIsOneLineAndNoStart) {
    const struct {
        const char* driver;
        std::string line;  // what the failure starts with
    } cases[] = {
        {"nonesuch", "test cannot start: the video system did not start: nonesuch not available"},
        // Asked for by name, so not "no display"; it makes no OpenGL window.
        {"dummy", "test cannot start: the window could not be opened: "},
    };
    // The harness's own driver is put back after: offscreen here, another under wine.
    const std::string harness_driver = SDL_getenv("SDL_VIDEODRIVER");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        SDL_setenv("SDL_VIDEODRIVER", c.driver, 1);
        Record record;
        Game::Config config;
        config.graphics = harness::window_config();
        {
            Game game(config);
            record.game = &game;
            EXPECT_FALSE(game.loop(new Probe(record, {.name = "a"})));
            EXPECT_EQ(game.failure().rfind(c.line, 0), 0u) << game.failure();
            EXPECT_EQ(game.failure().find('\n'), std::string::npos) << "one line";
            EXPECT_EQ(game.get_screen(), nullptr);
            EXPECT_FALSE(game.step());
        }
        EXPECT_EQ(record.log, (Log{"a:created", "a:destroyed"})) << "the first screen was never run";
    }
    SDL_setenv("SDL_VIDEODRIVER", harness_driver.c_str(), 1);
}

}  // namespace
