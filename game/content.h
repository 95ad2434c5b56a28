#pragma once
// The files the game reads from content/ at run time and the layout it relies on inside them,
// named once so that the game, the content generator and the tests agree. Free of SDL, so the
// generator can read it too.

#include <array>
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

inline constexpr std::array<File, 20> kFiles{{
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
}};

// Sprite sheet: 8 columns of 32 x 32 cells, at least 256 x 160 pixels; cell n lies at
// (32 (n mod 8), 32 (n div 8)).
inline constexpr int kSheetColumns = 8;
inline constexpr int kCellSize = 32;
inline constexpr int kSheetMinWidth = 256;
inline constexpr int kSheetMinHeight = 160;

// The bodies' cells, and the radius in pixels of the disc each is drawn as. That radius is also
// the body's collision radius, because players judge contact by eye. A body's disc is centred in
// its cell; the Pusher's, in its 64 x 64 picture where its four cells meet.
inline constexpr int kPlayerCell = 0;
inline constexpr float kPlayerRadius = 15.0f;
inline constexpr int kPawnCell = 4;
inline constexpr float kPawnRadius = 7.0f;
inline constexpr int kDodgyBoiCell = 5;
inline constexpr float kDodgyBoiRadius = 7.0f;
inline constexpr std::array<int, 4> kPusherCells{6, 7, 14, 15};  // top-left, top-right, bottom-left, bottom-right
inline constexpr float kPusherRadius = 30.0f;
inline constexpr int kKicklerCell = 8;                            // at rest; 9 to 12 the wind-up
inline constexpr int kKicklerWindupLastCell = 12;
inline constexpr float kKicklerRadius = 15.0f;
inline constexpr int kHackerFirstCell = 16;                       // 16 to 23
inline constexpr int kHackerLastCell = 23;
inline constexpr float kHackerRadius = 15.0f;
inline constexpr int kDizzyJonFirstCell = 24;                     // 24 to 39
inline constexpr int kDizzyJonLastCell = 39;
inline constexpr float kDizzyJonRadius = 15.0f;
// The player's picture again, smaller, for the arena's row of lives.
inline constexpr int kLifeIconCell = 13;

static_assert((kDizzyJonLastCell / kSheetColumns + 1) * kCellSize <= kSheetMinHeight, "the last cell fits the sheet");
static_assert(kPusherCells[1] == kPusherCells[0] + 1 && kPusherCells[2] == kPusherCells[0] + kSheetColumns &&
                  kPusherCells[3] == kPusherCells[2] + 1,
              "the Pusher's four cells form one 2 x 2 block");

// Bitmap font: 16 x 6 cells of 8 x 16 holding the codes 32 to 126.
inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;
inline constexpr int kFontWidth = 128;
inline constexpr int kFontHeight = 96;
static_assert(kFontWidth == 16 * kGlyphWidth && kFontHeight == 6 * kGlyphHeight);

// The logo's and the mask's pictures, each read from (0, 0).
inline constexpr int kLogoWidth = 518;
inline constexpr int kLogoHeight = 177;
inline constexpr int kMaskWidth = 1280;
inline constexpr int kMaskHeight = 720;

}  // namespace Content
