// Checks on the generated content in the build folder: the game asks for every generated file and
// for no other, each loads through SDL2_image / SDL2_mixer, the pictures have the layout the code
// relies on, each body as the game draws it fills exactly its collision circle, and the sounds and
// music are clean at their ends.

#include "content.h"
#include "content_folder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bodies.h"
#include "dizzy_jon.h"
#include "frame_fixture.h"
#include "game_screen.h"
#include "graphics.h"
#include "harness.h"
#include "pawn.h"
#include "player.h"
#include "title_screen.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDir = harness::built_content();

// A picture as 32-bit ARGB pixels.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint8_t alpha(int x, int y) const { return px[static_cast<size_t>(y) * w + x] >> 24; }
    uint32_t rgb(int x, int y) const { return px[static_cast<size_t>(y) * w + x] & 0xFFFFFF; }
};

Picture load_picture(const std::string& name) {
    Picture p;
    SDL_Surface* raw = IMG_Load(Util::utf8_of(kDir / name).c_str());
    if (!raw) {
        ADD_FAILURE() << name << ": " << IMG_GetError();
        return p;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    p.w = s->w;
    p.h = s->h;
    p.px.resize(static_cast<size_t>(p.w) * p.h);
    for (int y = 0; y < p.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        std::copy(row, row + p.w, p.px.begin() + static_cast<ptrdiff_t>(y) * p.w);
    }
    SDL_FreeSurface(s);
    return p;
}

// The opaque pixels of a rectangle.
int opaque_in(const Picture& p, int x0, int y0, int w, int h, int threshold = 0) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += p.alpha(x, y) > threshold;
    return n;
}

// The title and the arena played through everything that loads a file (the gallery, the start,
// a charge, contacts, a dizzying touch, the three knock-outs, each screen's music), with content/
// empty: every file the game asks for is then named once by its loader's line, in the wording of
// its kind. That must be exactly the generated content, and the list the build generates from.
class GameAsks : public harness::ScreenTest {
protected:
    void SetUp() override {
        harness::ScreenTest::SetUp();
        fs::remove_all("content");
        fs::create_directories("content");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        graphics = std::make_unique<Graphics>(harness::window_config());
    }
    void TearDown() override {
        graphics.reset();
        harness::ScreenTest::TearDown();
    }

    void tap(SDL_Scancode key, Screen& screen) {
        press(key);
        frame(screen, 16);
        release(key);
        frame(screen, 16);
    }

    void play_title() {
        TitleScreen title;
        audio->play_music(title.get_music_track(), true);
        frame(title, TitleScreen::kGalleryPeriodMs);  // past the first gallery move: a body shows
        ASSERT_GE(title.get_character(), 1);
        title.draw(*graphics, 1.0f);
        tap(SDL_SCANCODE_RETURN, title);
        ASSERT_TRUE(title.is_starting());
    }

    void play_arena() {
        GameScreen arena(1);
        audio->play_music(arena.get_music_track(), true);
        arena.draw(*graphics, 1.0f);
        tap(SDL_SCANCODE_SPACE, arena);
        // One hit variant is drawn at random per contact: enough contacts to ask for every one.
        auto& enemies = arena.get_enemies();
        enemies.push_back(std::make_unique<Pawn>(vec2{10, 0}, 0.0f, 1));
        for (int i = 0; i < 40 * Content::kHitVariants; ++i) {
            enemies[0]->pos = vec2{10, 0};
            arena.get_player().pos = vec2{};
            frame(arena, 0);
        }
        enemies.clear();
        enemies.push_back(std::make_unique<DizzyJon>(vec2{10, 0}, 0.0f));
        frame(arena, 0);
        enemies.clear();
        for (int life = 0; life < GameScreen::kLives; ++life) {
            arena.get_player().pos = vec2{0, GameScreen::kRingRadius + 20};
            frame(arena, 0);
            ASSERT_EQ(arena.get_state(), GameScreen::State::Dead);
            tap(SDL_SCANCODE_RETURN, arena);
        }
        ASSERT_EQ(arena.get_state(), GameScreen::State::FadeOut);
    }

    std::unique_ptr<Graphics> graphics;
};

TEST_F(GameAsks, ForEveryGeneratedFileByItsKindAndNoOther) {
    harness::StderrCapture err;
    play_title();
    play_arena();
    const std::string text = err.text();

    const std::pair<std::string, Content::Kind> wordings[] = {{"Unable to load ", Content::Kind::Image},
                                                             {"Couldn't load sample content/", Content::Kind::Sample},
                                                             {"Couldn't load music content/", Content::Kind::Music}};
    std::map<std::string, Content::Kind> asked;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        bool known = false;
        for (const auto& [prefix, kind] : wordings) {
            const size_t colon = line.find(": ");
            if (line.rfind(prefix, 0) != 0 || colon == std::string::npos) continue;
            known = true;
            EXPECT_TRUE(asked.emplace(line.substr(prefix.size(), colon - prefix.size()), kind).second) << line;
        }
        EXPECT_TRUE(known) << "not a loader's line: " << line;
    }

    std::map<std::string, Content::Kind> listed;
    for (const auto& f : Content::kFiles)
        EXPECT_TRUE(listed.emplace(f.name, f.kind).second) << f.name << " listed twice";
    EXPECT_EQ(asked, listed);

    std::set<std::string> generated, asked_names;
    for (const auto& e : fs::directory_iterator(kDir)) generated.insert(e.path().filename().string());
    for (const auto& [name, kind] : asked) asked_names.insert(name);
    EXPECT_EQ(generated, asked_names);
}

// The build names the generator's outputs on its own, so that it knows when to rerun it; that list
// must be the game's.
TEST(GeneratedContent, BuildListsTheGamesFilesAsGeneratorOutputs) {
    std::ifstream in(harness::source_dir() / "tools" / "CMakeLists.txt");
    ASSERT_TRUE(in) << "tools/CMakeLists.txt";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t from = text.find("set(CONTENT_NAMES");
    ASSERT_NE(from, std::string::npos);
    const size_t to = text.find(')', from);
    std::istringstream names(text.substr(from + 17, to - from - 17));
    std::set<std::string> listed, expected;
    for (std::string n; names >> n;) listed.insert(n);
    for (const auto& f : Content::kFiles) expected.emplace(f.name);
    EXPECT_EQ(listed, expected);
}

TEST(GeneratedContent, PicturesLoadWithTheirSizes) {
    struct Case {
        const char* name;
        int w, h;
    };
    const Case cases[] = {
        {Content::kSpriteSheet, Content::kSheetMinWidth, Content::kSheetMinHeight},
        {Content::kFont, Content::kFontWidth, Content::kFontHeight},
        {Content::kLogo, Content::kLogoWidth, Content::kLogoHeight},
        {Content::kMask, Content::kMaskWidth, Content::kMaskHeight},
    };
    for (const auto& c : cases) {
        const Picture p = load_picture(c.name);
        EXPECT_EQ(p.w, c.w) << c.name;
        EXPECT_EQ(p.h, c.h) << c.name;
    }
}

using Content::cell_x;
using Content::cell_y;

// The generated sprite sheet drawn by the game itself on the software renderer.
class GeneratedBodies : public GraphicsTest {
protected:
    void SetUp() override {
        fs::create_directories("content");
        fs::copy_file(kDir / Content::kSpriteSheet, fs::path("content") / Content::kSpriteSheet);
        GraphicsTest::SetUp();
    }

    // The body drawn over a background of one colour, the square of side 2 half around the
    // picture's centre read back as 0xRRGGBBAA.
    std::vector<uint32_t> draw_over(uint32_t background, const Entity& body, int half) {
        graphics->clear(background);
        body.draw(*graphics, 1.0f);
        std::vector<uint32_t> px(static_cast<size_t>(4 * half * half));
        const SDL_Rect r{graphics->width() / 2 - half, graphics->height() / 2 - half, 2 * half, 2 * half};
        EXPECT_EQ(SDL_RenderReadPixels(graphics->sdl_renderer(), &r, SDL_PIXELFORMAT_RGBA8888, px.data(), 8 * half), 0);
        return px;
    }

    harness::ScratchDir scratch;
};

// Players judge contact by eye: what the game draws for a body at the origin covers its collision
// circle opaquely, centred on the picture's centre, and nothing beyond (a pixel either side for
// the antialiased rim), in every picture of its animation. Drawn over two backgrounds, a pixel is
// opaque where both show the same colour and untouched where each shows its background.
TEST_F(GeneratedBodies, EachIsDrawnAsADiscOfItsCollisionRadius) {
    constexpr uint32_t kMagenta = 0xFF00FFFF, kGreen = 0x00FF00FF;
    for (const harness::BodyCase& c : harness::body_cases()) {
        const auto body = c.make(vec2{});
        const float r = body->shape().radius;
        EXPECT_EQ(r, c.kind.radius) << c.kind.name;
        const int half = static_cast<int>(r) + 3;
        std::set<int> shown;
        for (int step = 0; step <= 64; ++step) {
            const int cell = c.pose(*body, static_cast<float>(step) / 64.0f);
            if (!shown.insert(cell).second) continue;
            const std::vector<uint32_t> over_magenta = draw_over(kMagenta, *body, half);
            const std::vector<uint32_t> over_green = draw_over(kGreen, *body, half);
            int outside = 0, missing = 0;
            for (int y = 0; y < 2 * half; ++y)
                for (int x = 0; x < 2 * half; ++x) {
                    const double d = std::hypot(x + 0.5 - half, y + 0.5 - half);
                    const uint32_t a = over_magenta[static_cast<size_t>(y * 2 * half + x)];
                    const uint32_t b = over_green[static_cast<size_t>(y * 2 * half + x)];
                    outside += d > r + 1 && (a != kMagenta || b != kGreen);
                    missing += d < r - 1 && a != b;
                }
            EXPECT_EQ(outside, 0) << c.kind.name << " cell " << cell << ": drawn outside radius " << r;
            EXPECT_EQ(missing, 0) << c.kind.name << " cell " << cell << ": the disc does not reach radius " << r;
        }
        std::set<int> cycle;
        for (int n = c.kind.cell; n <= c.kind.last_cell(); ++n) cycle.insert(n);
        EXPECT_EQ(shown, cycle) << c.kind.name << ": every picture of the cycle drawn";
    }
}

TEST(GeneratedSprites, CellsTheGameDrawsAreFilledAndTheOthersEmpty) {
    const Picture p = load_picture(Content::kSpriteSheet);
    ASSERT_EQ(p.w, Content::kSheetMinWidth);
    const int cells = (p.w / Content::kCellSize) * (p.h / Content::kCellSize);
    for (int n = 0; n < cells; ++n) {
        const int opaque = opaque_in(p, cell_x(n), cell_y(n), Content::kCellSize, Content::kCellSize);
        const bool used = std::ranges::any_of(Content::kBodyKinds, [n](const Content::BodyKind& b) { return b.holds(n); });
        if (used)
            EXPECT_GT(opaque, 100) << "cell " << n << " is nearly empty";
        else
            EXPECT_EQ(opaque, 0) << "cell " << n << " should be transparent";
    }
}

TEST(GeneratedSprites, AnimationFramesDiffer) {
    const Picture p = load_picture(Content::kSpriteSheet);
    ASSERT_EQ(p.w, Content::kSheetMinWidth);
    auto same = [&p](int a, int b) {
        for (int y = 0; y < Content::kCellSize; ++y)
            for (int x = 0; x < Content::kCellSize; ++x)
                if (p.px[(cell_y(a) + y) * p.w + cell_x(a) + x] != p.px[(cell_y(b) + y) * p.w + cell_x(b) + x]) return false;
        return true;
    };
    for (const Content::BodyKind& b : Content::kBodyKinds)
        for (int n = b.cell; n < b.last_cell(); ++n) EXPECT_FALSE(same(n, n + 1)) << b.name << " cell " << n;
}

TEST(GeneratedFont, EveryPrintableCharacterHasItsOwnGlyphAndSpaceIsBlank) {
    const Picture p = load_picture(Content::kFont);
    ASSERT_EQ(p.w, Content::kFontWidth);
    constexpr int GW = Content::kGlyphWidth, GH = Content::kGlyphHeight;
    auto glyph = [&](int code) {
        std::vector<uint32_t> g;
        const int ox = Content::glyph_x(code), oy = Content::glyph_y(code);
        for (int y = 0; y < GH; ++y)
            for (int x = 0; x < GW; ++x) g.push_back(p.px[(oy + y) * p.w + ox + x]);
        return g;
    };
    EXPECT_EQ(opaque_in(p, Content::glyph_x(' '), Content::glyph_y(' '), GW, GH), 0) << "space";
    std::set<std::vector<uint32_t>> seen;
    for (int code = Content::kFirstGlyph + 1; code <= Content::kLastGlyph; ++code) {
        const int ox = Content::glyph_x(code), oy = Content::glyph_y(code);
        int ink = 0;  // crisp white pixels
        for (int y = 0; y < GH; ++y)
            for (int x = 0; x < GW; ++x) ink += p.alpha(ox + x, oy + y) == 255 && p.rgb(ox + x, oy + y) == 0xFFFFFF;
        EXPECT_GT(ink, 0) << "character " << code;
        EXPECT_TRUE(seen.insert(glyph(code)).second) << "character " << code << " repeats another glyph";
    }
}

TEST(GeneratedPictures, LogoStandsOnTransparencyAndSpansItsBox) {
    const Picture p = load_picture(Content::kLogo);
    ASSERT_EQ(p.w, Content::kLogoWidth);
    for (auto [x, y] : {std::pair{0, 0}, {p.w - 1, 0}, {0, p.h - 1}, {p.w - 1, p.h - 1}}) EXPECT_EQ(p.alpha(x, y), 0);
    int left = p.w, right = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.alpha(x, y) > 200) left = std::min(left, x), right = std::max(right, x);
    EXPECT_GT(right - left, p.w * 3 / 4) << "the word should fill most of the logo's width";
}

TEST(GeneratedPictures, MaskShowsTheFloorWithoutHidingTheStars) {
    const Picture p = load_picture(Content::kMask);
    ASSERT_EQ(p.w, Content::kMaskWidth);
    int most = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) most = std::max<int>(most, p.alpha(x, y));
    EXPECT_LT(most, 200) << "the mask must let the stars through everywhere";
    EXPECT_GT(p.alpha(640, 360), 20) << "the floor inside the ring should be visible";
    EXPECT_GT(p.alpha(640 + 200, 360 + 100), 20);
}

// The mixer opened as the game opens it, under the dummy audio driver.
class GeneratedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Decodes a sound fully into the mixer's format: 16-bit stereo frames.
    struct Pcm {
        int rate = 0;
        std::vector<int16_t> left, right;
        double seconds() const { return rate ? static_cast<double>(left.size()) / rate : 0; }
    };
    static Pcm decode(const std::string& name) {
        Pcm pcm;
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        EXPECT_EQ(format, AUDIO_S16SYS);
        EXPECT_EQ(channels, 2);
        Mix_Chunk* c = Mix_LoadWAV(Util::utf8_of(kDir / name).c_str());
        if (!c) {
            ADD_FAILURE() << name << ": " << Mix_GetError();
            return pcm;
        }
        const auto* s = reinterpret_cast<const int16_t*>(c->abuf);
        for (size_t i = 0; i + 1 < c->alen / 2; i += 2) {
            pcm.left.push_back(s[i]);
            pcm.right.push_back(s[i + 1]);
        }
        pcm.rate = rate;
        Mix_FreeChunk(c);
        return pcm;
    }
    static int peak(const std::vector<int16_t>& v) {
        int m = 0;
        for (int16_t s : v) m = std::max(m, std::abs(static_cast<int>(s)));
        return m;
    }
    static double rms(const Pcm& p) {
        double sum = 0;
        for (size_t i = 0; i < p.left.size(); ++i) sum += double(p.left[i]) * p.left[i] + double(p.right[i]) * p.right[i];
        return std::sqrt(sum / (2.0 * std::max<size_t>(1, p.left.size())));
    }
};

TEST_F(GeneratedSounds, EffectsAreShortCleanAndBelowFullScale) {
    for (const auto& f : Content::kFiles) {
        if (f.kind != Content::Kind::Sample) continue;
        const std::string name(f.name);
        const Pcm p = decode(name);
        ASSERT_FALSE(p.left.empty()) << name;
        EXPECT_GT(p.seconds(), 0.05) << name;
        EXPECT_LT(p.seconds(), 3.0) << name;
        for (const auto* ch : {&p.left, &p.right}) {
            EXPECT_LT(peak(*ch), 32000) << name << " reaches full scale";
            EXPECT_GT(peak(*ch), 3000) << name << " is nearly silent";
            // no click: the first and last few samples are close to silence
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_LT(std::abs((*ch)[i]), 400) << name << " starts with a click";
                EXPECT_LT(std::abs((*ch)[ch->size() - 1 - i]), 400) << name << " ends with a click";
            }
        }
    }
}

TEST_F(GeneratedSounds, TracksLoopSeamlesslyForHalfAMinuteAtOneLoudness) {
    std::vector<double> levels;
    for (const auto& f : Content::kFiles) {
        if (f.kind != Content::Kind::Music) continue;
        const std::string name(f.name);
        Mix_Music* m = Mix_LoadMUS(Util::utf8_of(kDir / name).c_str());
        EXPECT_NE(m, nullptr) << name << ": " << Mix_GetError();
        if (m) Mix_FreeMusic(m);

        const Pcm p = decode(name);
        ASSERT_FALSE(p.left.empty()) << name;
        EXPECT_GE(p.seconds(), 30.0) << name;
        for (const auto* ch : {&p.left, &p.right}) {
            EXPECT_LT(peak(*ch), 32000) << name << " reaches full scale";
            // The step from the last sample back to the first must look like any step around it.
            const size_t n = ch->size();
            int local = 0;
            for (size_t i = 1; i < 48; ++i) {
                local = std::max(local, std::abs((*ch)[i] - (*ch)[i - 1]));
                local = std::max(local, std::abs((*ch)[n - i] - (*ch)[n - i - 1]));
            }
            const int seam = std::abs((*ch)[0] - (*ch)[n - 1]);
            EXPECT_LE(seam, std::max(local, 300)) << name << " jumps where it loops";
        }
        levels.push_back(20 * std::log10(rms(p) / 32768.0));
    }
    ASSERT_EQ(levels.size(), 3u);
    const auto [quiet, loud] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LT(*loud - *quiet, 3.0) << "the tracks' loudness differs by more than 3 dB";
    EXPECT_GT(*quiet, -24.0);
}

}  // namespace
