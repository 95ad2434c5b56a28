// The game started over a broken content folder: an empty one, every file empty, every file cut
// short, a sprite sheet smaller than its cells. Each time it must start, play a scripted minute
// through the title and the arena, say once for each file it tried and could not load why, in
// the loaders' own words, and stop on a quit request.

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "clocked_game.h"
#include "content.h"
#include "game_screen.h"
#include "key_event.h"
#include "title_screen.h"

namespace {

namespace fs = std::filesystem;
using State = GameScreen::State;

const fs::path kBuiltContent = harness::built_content();

void copy_all() {
    fs::create_directory("content");
    for (const auto& file : Content::kFiles) fs::copy_file(kBuiltContent / file.name, fs::path("content") / file.name);
}

struct BadContent {
    const char* name;
    void (*prepare)();
};

void PrintTo(const BadContent& c, std::ostream* out) { *out << c.name; }

const BadContent kCases[] = {
    {"EmptyFolder", [] { fs::create_directory("content"); }},
    {"EveryFileEmpty",
     [] {
         fs::create_directory("content");
         for (const auto& file : Content::kFiles) std::ofstream(fs::path("content") / file.name);
     }},
    {"EveryFileCutShort",
     [] {
         // Alternately cut in the middle of the data and inside the headers.
         copy_all();
         int n = 0;
         for (const auto& file : Content::kFiles) {
             const fs::path path = fs::path("content") / file.name;
             const auto size = fs::file_size(path);
             fs::resize_file(path, n++ % 2 == 0 ? size / 2 : std::min<std::uintmax_t>(size, 40));
         }
     }},
    {"SpriteSheetSmallerThanItsCells",
     [] {
         copy_all();
         fs::remove(fs::path("content") / Content::kSpriteSheet);
         harness::write_png(Content::kSpriteSheet, 40, 24, [](int, int) { return 0xFF00FFFFu; });
     }},
};

// What the library itself makes of each file, loaded the way the game's loaders load it.
std::set<std::string> files_the_libraries_refuse() {
    std::set<std::string> refused;
    for (const auto& file : Content::kFiles) {
        const std::string path = "content/" + std::string(file.name);
        bool ok = false;
        switch (file.kind) {
            case Content::Kind::Image:
                if (SDL_Surface* s = IMG_Load(path.c_str())) {
                    ok = true;
                    SDL_FreeSurface(s);
                }
                break;
            case Content::Kind::Sample:
                if (Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1)) {
                    ok = true;
                    Mix_FreeChunk(c);
                }
                break;
            case Content::Kind::Music:
                if (Mix_Music* m = Mix_LoadMUS(path.c_str())) {
                    ok = true;
                    Mix_FreeMusic(m);
                }
                break;
        }
        if (!ok) refused.insert(std::string(file.name));
    }
    return refused;
}

// The file each of the loaders' messages names, or empty for a line that is not one of them.
std::string file_named_by(const std::string& line) {
    for (const char* prefix : {"Unable to load ", "Couldn't load sample content/", "Couldn't load music content/"}) {
        const std::string p(prefix);
        if (line.rfind(p, 0) != 0) continue;
        const auto colon = line.find(": ", p.size());
        if (colon == std::string::npos) return {};
        const std::string name = line.substr(p.size(), colon - p.size());
        // Each kind in its own wording: images by name, sounds by their path in content/.
        for (const auto& file : Content::kFiles) {
            if (file.name != name) continue;
            const bool image = file.kind == Content::Kind::Image;
            const bool wording = image ? p == "Unable to load "
                                       : p == (file.kind == Content::Kind::Sample ? "Couldn't load sample content/"
                                                                                  : "Couldn't load music content/");
            return wording ? name : std::string{};
        }
    }
    return {};
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A minute as a player might spend it: six seconds of the title, Start, then three lives each
// spent steering back to the centre and charging for eight seconds before running out of the
// ring, Start through the game over, and the title again until the minute is up.
struct Minute {
    int titles = 0, arenas = 0, knock_outs = 0;
};

Minute play_a_minute(harness::ClockedGame& clocked) {
    Minute seen;
    harness::PictureWatch pictures(30);
    // Told by the loop, not by comparing addresses: a new screen may be made where the last one was.
    bool new_screen = true;
    int screen_ms = 0, state_ms = 0;
    State last_state = State::Playing;
    std::map<SDL_Scancode, bool> held;
    const auto hold = [&](SDL_Scancode key, bool down) {
        if (held[key] == down) return;
        held[key] = down;
        harness::push_key(key, down);
    };
    const auto tap = [&](SDL_Scancode key) {
        harness::push_key(key, true);
        harness::push_key(key, false);
    };

    for (int t = 0, frame = 0; t < 60000; ++frame) {
        const Screen* screen = clocked.game.get_screen();
        if (new_screen) {
            new_screen = false;
            screen_ms = 0;
            if (dynamic_cast<const TitleScreen*>(screen)) ++seen.titles;
            if (dynamic_cast<const GameScreen*>(screen)) ++seen.arenas;
        }
        if (const auto* title = dynamic_cast<const TitleScreen*>(screen)) {
            if (!title->is_starting() && screen_ms >= 6000 && seen.arenas == 0) tap(SDL_SCANCODE_RETURN);
        } else if (const auto* game = dynamic_cast<const GameScreen*>(screen)) {
            if (game->get_state() != last_state) {
                state_ms = 0;
                if (game->get_state() == State::Dead) ++seen.knock_outs;
                last_state = game->get_state();
            }
            const vec2 p = game->get_player().pos;
            switch (game->get_state()) {
                case State::Playing: {
                    // Home to the centre, then away along a different side for each life.
                    const bool leave = state_ms >= 8000;
                    const int life = 3 - game->get_lives();
                    const vec2 away = life == 0 ? vec2{100, 0} : life == 1 ? vec2{-100, 0} : vec2{0, -100};
                    const vec2 go = leave ? away : vec2{-p.x, -p.y};
                    hold(SDL_SCANCODE_RIGHT, go.x > 5.0f);
                    hold(SDL_SCANCODE_LEFT, go.x < -5.0f);
                    hold(SDL_SCANCODE_DOWN, go.y > 5.0f);
                    hold(SDL_SCANCODE_UP, go.y < -5.0f);
                    if (!leave && frame % 30 == 0) tap(SDL_SCANCODE_SPACE);
                    break;
                }
                case State::Dead:
                    for (SDL_Scancode key : {SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN, SDL_SCANCODE_UP})
                        hold(key, false);
                    if (state_ms >= 300) tap(SDL_SCANCODE_RETURN);
                    break;
                case State::Paused:
                case State::FadeOut:
                    break;
            }
        }
        const unsigned int ms = frame % 3 == 0 ? 16 : 17;
        const Game::Frame step = clocked.update(ms);
        new_screen = step == Game::Frame::HandedOver;
        if (step == Game::Frame::Over) {
            ADD_FAILURE() << "the loop ended by itself at " << t << " ms";
            return seen;
        }
        if (step == Game::Frame::Kept && pictures.due(clocked.game.get_screen())) clocked.game.draw();
        t += static_cast<int>(ms);
        screen_ms += static_cast<int>(ms);
        state_ms += static_cast<int>(ms);
    }
    return seen;
}

class BadContentTest : public ::testing::TestWithParam<BadContent> {};

TEST_P(BadContentTest, StartsPlaysAMinuteReportsEachFileOnceAndQuits) {
    harness::ScratchDir scratch;
    GetParam().prepare();

    harness::StderrCapture during_play;
    auto clocked = std::make_unique<harness::ClockedGame>(new TitleScreen(), [] { return 2024u; });
    const Minute minute = play_a_minute(*clocked);
    const std::string played = during_play.text();

    EXPECT_EQ(minute.arenas, 1);
    EXPECT_EQ(minute.titles, 2) << "the game over leads back to the title";
    EXPECT_EQ(minute.knock_outs, 3);

    // Every file asked for once more: a file the minute already tried is not tried again, so
    // this prints only for the files the minute never asked for.
    harness::StderrCapture afterwards;
    for (const auto& file : Content::kFiles) {
        const std::string name(file.name);
        switch (file.kind) {
            case Content::Kind::Image: clocked->game.get_graphics()->load_image(name); break;
            case Content::Kind::Sample: clocked->game.get_audio()->load_chunk(name); break;
            case Content::Kind::Music: clocked->game.get_audio()->load_music(name); break;
        }
    }
    const std::string rest = afterwards.text();
    std::set<std::string> refused;
    {
        harness::StderrCapture quiet;  // libpng's complaints about the same files again
        refused = files_the_libraries_refuse();
    }

    // libpng, inside SDL_image, writes its own line about a damaged picture before the loader
    // fails; that one is the library's, and must be followed by the game's own.
    std::map<std::string, int> reported;
    for (const std::string& text : {played, rest}) {
        const std::vector<std::string> lines = lines_of(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.rfind("libpng error: ", 0) == 0) {
                EXPECT_TRUE(i + 1 < lines.size() && lines[i + 1].rfind("Unable to load ", 0) == 0)
                    << "libpng complained with no picture failing: " << line;
                continue;
            }
            const std::string name = file_named_by(line);
            EXPECT_FALSE(name.empty()) << "not a loader's message: " << line;
            if (!name.empty()) ++reported[name];
        }
    }
    for (const auto& file : Content::kFiles) {
        const std::string name(file.name);
        EXPECT_EQ(reported[name], refused.contains(name) ? 1 : 0) << name;
    }
    // What a minute through the title and the arena cannot help asking for.
    for (const char* name : {Content::kFont, Content::kLogo, Content::kSpriteSheet, Content::kMask,
                             Content::kTitleMusic, Content::kArenaMusic, Content::kGameOverMusic,
                             Content::kStartSample, Content::kDashSample, Content::kDeadSample}) {
        if (refused.contains(name)) {
            EXPECT_NE(played.find(std::string(name) + ": "), std::string::npos) << name << " was never tried";
        }
    }

    // A quit request ends the loop before the screen's update.
    harness::push_quit();
    EXPECT_EQ(clocked->update(16), Game::Frame::Over);
    clocked.reset();

    // Everything the game wrote, after the reasons, so that a cut log still shows why.
    if (HasFailure()) std::printf("during the minute:\n%safterwards:\n%s", played.c_str(), rest.c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadContentTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadContent>& info) { return info.param.name; });

}  // namespace
