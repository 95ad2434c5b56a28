#pragma once
// The files the game reads from content/ at run time and the layout it relies on inside them,
// the picture and the ring they are drawn for, and the table of bodies with one row per enemy
// kind: named once so that the game, the content generator and the tests agree. Free of SDL, so
// the generator can read it too.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace Content {

// Pictures.
inline constexpr char kSpriteSheet[] = "sprites.png";
inline constexpr char kFont[] = "text.png";
inline constexpr char kLogo[] = "title.png";
inline constexpr char kMask[] = "mask.png";

// Samples. A contact plays one of the hit's variants at random, each named with its number
// before the extension.
inline constexpr char kDashSample[] = "dash.wav";
inline constexpr char kDeadSample[] = "dead.wav";
inline constexpr char kDizzySample[] = "dizzy.wav";
inline constexpr char kStartSample[] = "letsgo.wav";
inline constexpr char kHitSample[] = "hit.wav";
inline constexpr int kHitVariants = 9;
inline constexpr std::array<std::string_view, kHitVariants> kHitVariantFiles{
    "hit0.wav", "hit1.wav", "hit2.wav", "hit3.wav", "hit4.wav", "hit5.wav", "hit6.wav", "hit7.wav", "hit8.wav"};

// Music, each track looping.
inline constexpr char kTitleMusic[] = "turnon.ogg";
inline constexpr char kArenaMusic[] = "tunein.ogg";
inline constexpr char kGameOverMusic[] = "dropout.ogg";

enum class Kind { Image, Sample, Music };

struct File {
    std::string_view name;
    Kind kind;
};

inline constexpr auto kFiles = std::to_array<File>({
    {kSpriteSheet, Kind::Image},
    {kFont, Kind::Image},
    {kLogo, Kind::Image},
    {kMask, Kind::Image},
    {kDashSample, Kind::Sample},
    {kDeadSample, Kind::Sample},
    {kDizzySample, Kind::Sample},
    {kHitVariantFiles[0], Kind::Sample},
    {kHitVariantFiles[1], Kind::Sample},
    {kHitVariantFiles[2], Kind::Sample},
    {kHitVariantFiles[3], Kind::Sample},
    {kHitVariantFiles[4], Kind::Sample},
    {kHitVariantFiles[5], Kind::Sample},
    {kHitVariantFiles[6], Kind::Sample},
    {kHitVariantFiles[7], Kind::Sample},
    {kHitVariantFiles[8], Kind::Sample},
    {kStartSample, Kind::Sample},
    {kTitleMusic, Kind::Music},
    {kArenaMusic, Kind::Music},
    {kGameOverMusic, Kind::Music},
});

// The logical picture every screen draws, in pixels; the world's origin is its centre.
inline constexpr int kPictureWidth = 1280;
inline constexpr int kPictureHeight = 720;
// The ring the arena is played in, in pixels from the picture's centre; the mask draws it too.
inline constexpr float kRingRadius = 350.0f;

// Sprite sheet: 8 columns of 32 x 32 cells; cell n lies at (32 (n mod 8), 32 (n div 8)).
inline constexpr int kSheetColumns = 8;
inline constexpr int kCellSize = 32;
constexpr int cell_x(int n) { return kCellSize * (n % kSheetColumns); }
constexpr int cell_y(int n) { return kCellSize * (n / kSheetColumns); }

// What the sheet holds for one body: its resting picture, the pictures of its animation after
// it, and the radius in pixels of the disc it is drawn as. That radius is also the body's
// collision radius, because players judge contact by eye. A body's disc is centred in its
// picture: one cell, or a block of span x span cells with `cell` its top-left.
struct BodyKind {
    std::string_view name;         // as the title's gallery shows it
    std::string_view description;  // the gallery's line under the name
    float radius;                  // pixels
    int cell;
    int frames = 1;                // cells cell, cell + 1, ... of its animation
    int span = 1;                  // cells per side of its picture; only a still picture spans more

    constexpr int last_cell() const { return cell + frames - 1; }
    // The picture's side in pixels.
    constexpr int size() const { return span * kCellSize; }
    // Whether cell n belongs to this body's pictures.
    constexpr bool holds(int n) const {
        if (span == 1) return n >= cell && n <= last_cell();
        const int dx = n % kSheetColumns - cell % kSheetColumns, dy = n / kSheetColumns - cell / kSheetColumns;
        return dx >= 0 && dx < span && dy >= 0 && dy < span;
    }
    // The sheet's row below the body's last cell.
    constexpr int rows() const { return (span == 1 ? last_cell() : cell) / kSheetColumns + span; }
    constexpr bool operator==(const BodyKind&) const = default;
};

// An enemy adds how it arrives. A new arrival draws u in [0, 1) from the arena's engine and
// becomes the first kind of kEnemyKinds whose spawn bound is above u; each bound is the sum of
// the shares so far. A seeded kind then takes one more output of the arena's engine to seed its
// own.
struct EnemyKind : BodyKind {
    float spawn_bound;  // the draw below which this row is made, unless an earlier row is
    bool seeded;        // whether it takes a seed for an engine of its own

    constexpr bool operator==(const EnemyKind&) const = default;
};

inline constexpr BodyKind kPlayer{"Player", "This is you.  Don't get knocked outside of the ring.", 15.0f, 0};
// The player's picture again, smaller, for the arena's row of lives; not a body of the arena.
inline constexpr BodyKind kLifeIcon{"", "", 11.0f, 13};

inline constexpr EnemyKind kPawn{{"Pawn", "They wander aimlessly.", 7.0f, 4}, 0.6f, true};
inline constexpr EnemyKind kDodgyBoi{{"Dodgy Boi", "They will dodge if you try to charge them.", 7.0f, 5}, 0.8f, true};
// At rest in its first cell; the other four are the wind-up.
inline constexpr EnemyKind kKickler{
    {"Kickler", "They follow you and try to bump you when they're close.", 15.0f, 8, 5}, 0.9f, true};
inline constexpr EnemyKind kDizzyJon{
    {"Dizzy Jon", "They will disorient you if you touch them.", 15.0f, 24, 16}, 0.95f, false};
inline constexpr EnemyKind kHacker{{"Hacker", "Their presence corrupts your view.", 15.0f, 16, 8}, 0.99f, true};
// One 64 x 64 picture, its disc centred where its four cells meet.
inline constexpr EnemyKind kPusher{{"Pusher", "They are very strong but they are slow.", 30.0f, 6, 1, 2}, 1.0f, false};

// Every enemy kind, in the spawner's order. The classes, in the same order, are EnemyBodies below.
inline constexpr auto kEnemyKinds = std::to_array<EnemyKind>({kPawn, kDodgyBoi, kKickler, kDizzyJon, kHacker, kPusher});

// The enemies as the title's gallery shows them after the player, in its order: each kind once.
inline constexpr auto kGallery = std::to_array<EnemyKind>({kPawn, kDodgyBoi, kKickler, kDizzyJon, kPusher, kHacker});

// The row of kEnemyKinds that a draw u in [0, 1) makes: the first whose bound lies above u.
constexpr std::size_t enemy_kind_for(float u) {
    std::size_t kind = 0;
    while (kind + 1 < kEnemyKinds.size() && !(u < kEnemyKinds[kind].spawn_bound)) ++kind;
    return kind;
}

// Every body drawn on the sheet.
inline constexpr auto kBodyKinds = [] {
    std::array<BodyKind, kEnemyKinds.size() + 2> all{kPlayer, kLifeIcon};
    for (std::size_t i = 0; i < kEnemyKinds.size(); ++i) all[i + 2] = kEnemyKinds[i];
    return all;
}();

// The sheet is as tall as its lowest body needs, and at least as wide as its columns.
inline constexpr int kSheetMinWidth = kSheetColumns * kCellSize;
inline constexpr int kSheetMinHeight = [] {
    int rows = 0;
    for (const BodyKind& b : kBodyKinds) rows = std::max(rows, b.rows());
    return rows * kCellSize;
}();

namespace Check {
constexpr bool bounds_rise_to_one() {
    float below = 0.0f;
    for (const EnemyKind& k : kEnemyKinds) {
        if (!(k.spawn_bound > below)) return false;
        below = k.spawn_bound;
    }
    return below == 1.0f;
}
constexpr bool gallery_shows_each_kind_once() {
    if (kGallery.size() != kEnemyKinds.size()) return false;
    for (const EnemyKind& k : kEnemyKinds) {
        if (std::count(kGallery.begin(), kGallery.end(), k) != 1) return false;
    }
    return true;
}
constexpr bool pictures_fit_and_never_share_a_cell() {
    for (const BodyKind& b : kBodyKinds) {
        if (b.frames < 1 || b.span < 1 || (b.frames > 1 && b.span > 1)) return false;
        if (b.span > 1 && b.cell % kSheetColumns + b.span > kSheetColumns) return false;
        if (2 * b.radius > static_cast<float>(b.size())) return false;
    }
    for (int n = 0; n < kSheetMinHeight / kCellSize * kSheetColumns; ++n) {
        int owners = 0;
        for (const BodyKind& b : kBodyKinds) owners += b.holds(n);
        if (owners > 1) return false;
    }
    return true;
}
}  // namespace Check
static_assert(Check::bounds_rise_to_one(), "each spawn bound above the last, the last 1");
static_assert(Check::gallery_shows_each_kind_once(), "the gallery shows every enemy kind exactly once");
static_assert(Check::pictures_fit_and_never_share_a_cell(), "each body's pictures fit the sheet and no cell is shared");

// Bitmap font: 16 x 6 cells of 8 x 16 holding the codes 32 to 126, in order.
inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;
// A capital's or a digit's ink, in rows of its cell, as the generator finds it in the console
// font: how tall the words look, which is what legibility is judged by.
inline constexpr int kCapitalHeight = 10;
inline constexpr int kFontColumns = 16;
inline constexpr int kFirstGlyph = 32;
inline constexpr int kLastGlyph = 126;
inline constexpr int kFontWidth = kFontColumns * kGlyphWidth;
inline constexpr int kFontHeight = (kLastGlyph / kFontColumns - kFirstGlyph / kFontColumns + 1) * kGlyphHeight;
constexpr int glyph_x(int code) { return (code % kFontColumns) * kGlyphWidth; }
constexpr int glyph_y(int code) { return (code - kFirstGlyph) / kFontColumns * kGlyphHeight; }
static_assert(kFirstGlyph % kFontColumns == 0, "the first code starts a row");

// The logo's and the mask's pictures, each read from (0, 0); the mask covers the whole picture.
inline constexpr int kLogoWidth = 518;
inline constexpr int kLogoHeight = 177;
inline constexpr int kMaskWidth = kPictureWidth;
inline constexpr int kMaskHeight = kPictureHeight;

}  // namespace Content

// The enemies' classes in the spawner's order, row for row with Content::kEnemyKinds. Each class
// names its own row as kKind, and arrive<Body> (arrival.h) checks that the two agree.
class Pawn;
class DodgyBoi;
class Kickler;
class DizzyJon;
class Hacker;
class Pusher;

template <class... Bodies>
struct BodyList {
    static constexpr std::size_t size = sizeof...(Bodies);
};
using EnemyBodies = BodyList<Pawn, DodgyBoi, Kickler, DizzyJon, Hacker, Pusher>;
static_assert(EnemyBodies::size == Content::kEnemyKinds.size(), "a class for every enemy kind");
