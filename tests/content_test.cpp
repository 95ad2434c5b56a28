// Checks on the generated content in the build folder: every file the game reads exists and loads
// through SDL2_image / SDL2_mixer, the pictures have the layout the code relies on, each body fills
// exactly its collision circle, and the sounds and music are clean at their ends.

#include "content.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kDir = fs::path(VOSTRIK_BUILD_DIR) / "content";

// A picture as 32-bit ARGB pixels.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint8_t alpha(int x, int y) const { return px[static_cast<size_t>(y) * w + x] >> 24; }
    uint32_t rgb(int x, int y) const { return px[static_cast<size_t>(y) * w + x] & 0xFFFFFF; }
};

Picture load_picture(const std::string& name) {
    Picture p;
    SDL_Surface* raw = IMG_Load((kDir / name).c_str());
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

TEST(GeneratedContent, EveryFileTheGameReadsIsThereAndNothingElse) {
    std::set<std::string> expected, found;
    for (const auto& f : Content::kFiles) expected.emplace(f.name);
    for (const auto& e : fs::directory_iterator(kDir)) found.insert(e.path().filename().string());
    EXPECT_EQ(found, expected);
}

// The build names the generator's outputs on its own, so that it knows when to rerun it; that list
// must be the game's.
TEST(GeneratedContent, BuildListsTheGamesFilesAsGeneratorOutputs) {
    std::ifstream in(fs::path(VOSTRIK_SOURCE_DIR) / "tools" / "CMakeLists.txt");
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
        {"sprites.png", Content::kSheetMinWidth, Content::kSheetMinHeight},
        {"text.png", Content::kFontWidth, Content::kFontHeight},
        {"title.png", Content::kLogoWidth, Content::kLogoHeight},
        {"mask.png", Content::kMaskWidth, Content::kMaskHeight},
    };
    for (const auto& c : cases) {
        const Picture p = load_picture(c.name);
        EXPECT_EQ(p.w, c.w) << c.name;
        EXPECT_EQ(p.h, c.h) << c.name;
    }
}

// A body: the cells that show it and its circle in the coordinates of its first cell.
struct Body {
    const char* name;
    std::vector<int> cells;
    double cx, cy, radius;
};

std::vector<Body> bodies() {
    auto range = [](int a, int b) {
        std::vector<int> v;
        for (int i = a; i <= b; ++i) v.push_back(i);
        return v;
    };
    return {
        {"player", {Content::kPlayerCell}, 16, 16, 15},
        {"pawn", {Content::kPawnCell}, 16, 16, 7},
        {"dodgy boi", {Content::kDodgyBoiCell}, 16, 16, 7},
        {"kickler", range(Content::kKicklerCell, Content::kKicklerWindupLastCell), 16, 16, 15},
        {"hacker", range(Content::kHackerFirstCell, Content::kHackerLastCell), 16, 16, 15},
        {"dizzy jon", range(Content::kDizzyJonFirstCell, Content::kDizzyJonLastCell), 16, 16, 15},
    };
}

int cell_x(int n) { return Content::kCellSize * (n % Content::kSheetColumns); }
int cell_y(int n) { return Content::kCellSize * (n / Content::kSheetColumns); }

// Checks that the opaque pixels around (ox + cx, oy + cy) lie inside the radius (with a pixel for
// antialiasing) and that the disc is drawn out to it, looking at the square (ox, oy, size, size).
void expect_disc(const Picture& p, const std::string& what, int ox, int oy, int size, double cx, double cy, double r) {
    int outside = 0, rim = 0, rim_opaque = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const uint8_t a = p.alpha(ox + x, oy + y);
            if (d > r + 1 && a > 24) ++outside;
            if (d > r - 1.8 && d < r - 0.8) {
                ++rim;
                rim_opaque += a > 200;
            }
        }
    EXPECT_EQ(outside, 0) << what << ": opaque pixels outside radius " << r;
    EXPECT_GT(rim_opaque, rim * 9 / 10) << what << ": the disc does not reach radius " << r;
}

TEST(GeneratedSprites, EachBodyFillsExactlyItsCollisionCircle) {
    const Picture p = load_picture("sprites.png");
    ASSERT_EQ(p.w, Content::kSheetMinWidth);
    for (const Body& b : bodies())
        for (int n : b.cells)
            expect_disc(p, std::string(b.name) + " cell " + std::to_string(n), cell_x(n), cell_y(n), Content::kCellSize,
                        b.cx, b.cy, b.radius);
    // the Pusher: one 64 x 64 disc of radius 30 over its four cells
    const auto& q = Content::kPusherCells;
    ASSERT_EQ(cell_x(q[1]), cell_x(q[0]) + 32);
    ASSERT_EQ(cell_y(q[2]), cell_y(q[0]) + 32);
    ASSERT_EQ(cell_x(q[3]), cell_x(q[0]) + 32);
    ASSERT_EQ(cell_y(q[3]), cell_y(q[0]) + 32);
    expect_disc(p, "pusher", cell_x(q[0]), cell_y(q[0]), 64, 32, 32, 30);
}

TEST(GeneratedSprites, CellsTheGameDrawsAreFilledAndTheOthersEmpty) {
    const Picture p = load_picture("sprites.png");
    ASSERT_EQ(p.w, Content::kSheetMinWidth);
    std::set<int> used{Content::kLifeIconCell};
    for (const Body& b : bodies()) used.insert(b.cells.begin(), b.cells.end());
    used.insert(Content::kPusherCells.begin(), Content::kPusherCells.end());
    const int cells = (p.w / Content::kCellSize) * (p.h / Content::kCellSize);
    for (int n = 0; n < cells; ++n) {
        const int opaque = opaque_in(p, cell_x(n), cell_y(n), Content::kCellSize, Content::kCellSize);
        if (used.count(n))
            EXPECT_GT(opaque, 100) << "cell " << n << " is nearly empty";
        else
            EXPECT_EQ(opaque, 0) << "cell " << n << " should be transparent";
    }
}

TEST(GeneratedSprites, AnimationFramesDiffer) {
    const Picture p = load_picture("sprites.png");
    ASSERT_EQ(p.w, Content::kSheetMinWidth);
    auto same = [&p](int a, int b) {
        for (int y = 0; y < Content::kCellSize; ++y)
            for (int x = 0; x < Content::kCellSize; ++x)
                if (p.px[(cell_y(a) + y) * p.w + cell_x(a) + x] != p.px[(cell_y(b) + y) * p.w + cell_x(b) + x]) return false;
        return true;
    };
    for (int n = Content::kKicklerCell; n < Content::kKicklerWindupLastCell; ++n) EXPECT_FALSE(same(n, n + 1)) << n;
    for (int n = Content::kHackerFirstCell; n < Content::kHackerLastCell; ++n) EXPECT_FALSE(same(n, n + 1)) << n;
    for (int n = Content::kDizzyJonFirstCell; n < Content::kDizzyJonLastCell; ++n) EXPECT_FALSE(same(n, n + 1)) << n;
}

TEST(GeneratedFont, EveryPrintableCharacterHasItsOwnGlyphAndSpaceIsBlank) {
    const Picture p = load_picture("text.png");
    ASSERT_EQ(p.w, Content::kFontWidth);
    constexpr int GW = Content::kGlyphWidth, GH = Content::kGlyphHeight;
    auto glyph = [&](int code) {
        std::vector<uint32_t> g;
        const int ox = (code % 16) * GW, oy = ((code - 32) / 16) * GH;
        for (int y = 0; y < GH; ++y)
            for (int x = 0; x < GW; ++x) g.push_back(p.px[(oy + y) * p.w + ox + x]);
        return g;
    };
    EXPECT_EQ(opaque_in(p, 0, 0, GW, GH), 0) << "space";
    std::set<std::vector<uint32_t>> seen;
    for (int code = 33; code <= 126; ++code) {
        const int ox = (code % 16) * GW, oy = ((code - 32) / 16) * GH;
        int ink = 0;  // crisp white pixels
        for (int y = 0; y < GH; ++y)
            for (int x = 0; x < GW; ++x) ink += p.alpha(ox + x, oy + y) == 255 && p.rgb(ox + x, oy + y) == 0xFFFFFF;
        EXPECT_GT(ink, 0) << "character " << code;
        EXPECT_TRUE(seen.insert(glyph(code)).second) << "character " << code << " repeats another glyph";
    }
}

TEST(GeneratedPictures, LogoStandsOnTransparencyAndSpansItsBox) {
    const Picture p = load_picture("title.png");
    ASSERT_EQ(p.w, Content::kLogoWidth);
    for (auto [x, y] : {std::pair{0, 0}, {p.w - 1, 0}, {0, p.h - 1}, {p.w - 1, p.h - 1}}) EXPECT_EQ(p.alpha(x, y), 0);
    int left = p.w, right = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.alpha(x, y) > 200) left = std::min(left, x), right = std::max(right, x);
    EXPECT_GT(right - left, p.w * 3 / 4) << "the word should fill most of the logo's width";
}

TEST(GeneratedPictures, MaskShowsTheFloorWithoutHidingTheStars) {
    const Picture p = load_picture("mask.png");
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
        Mix_Chunk* c = Mix_LoadWAV((kDir / name).c_str());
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
        Mix_Music* m = Mix_LoadMUS((kDir / name).c_str());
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
