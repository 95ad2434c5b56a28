#pragma once
// The files the game reads from content/ at run time, named once so that the game, the content
// generator and the tests agree. The cell numbers are those of the 8-column sprite sheet.

#include <array>
#include <string_view>

namespace Content {

enum class Kind { Image, Sample, Music };

struct File {
    std::string_view name;
    Kind kind;
};

inline constexpr std::array<File, 20> kFiles{{
    {"sprites.png", Kind::Image},
    {"text.png", Kind::Image},
    {"title.png", Kind::Image},
    {"mask.png", Kind::Image},
    {"dash.wav", Kind::Sample},
    {"dead.wav", Kind::Sample},
    {"dizzy.wav", Kind::Sample},
    {"hit0.wav", Kind::Sample},
    {"hit1.wav", Kind::Sample},
    {"hit2.wav", Kind::Sample},
    {"hit3.wav", Kind::Sample},
    {"hit4.wav", Kind::Sample},
    {"hit5.wav", Kind::Sample},
    {"hit6.wav", Kind::Sample},
    {"hit7.wav", Kind::Sample},
    {"hit8.wav", Kind::Sample},
    {"letsgo.wav", Kind::Sample},
    {"turnon.ogg", Kind::Music},
    {"tunein.ogg", Kind::Music},
    {"dropout.ogg", Kind::Music},
}};

// Sprite sheet: 8 columns of 32 x 32 cells, at least 256 x 160 pixels.
inline constexpr int kSheetColumns = 8;
inline constexpr int kCellSize = 32;
inline constexpr int kSheetMinWidth = 256;
inline constexpr int kSheetMinHeight = 160;

inline constexpr int kPlayerCell = 0;
inline constexpr int kPawnCell = 4;
inline constexpr int kDodgyBoiCell = 5;
inline constexpr std::array<int, 4> kPusherCells{6, 7, 14, 15};  // top-left, top-right, bottom-left, bottom-right
inline constexpr int kKicklerCell = 8;                            // at rest; 9 to 12 the wind-up
inline constexpr int kKicklerWindupLastCell = 12;
inline constexpr int kLifeIconCell = 13;
inline constexpr int kHackerFirstCell = 16;                       // 16 to 23
inline constexpr int kHackerLastCell = 23;
inline constexpr int kDizzyJonFirstCell = 24;                     // 24 to 39
inline constexpr int kDizzyJonLastCell = 39;

// Bitmap font: 16 x 6 cells of 8 x 16 holding the codes 32 to 126.
inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;
inline constexpr int kFontWidth = 128;
inline constexpr int kFontHeight = 96;

inline constexpr int kLogoWidth = 518;
inline constexpr int kLogoHeight = 177;
inline constexpr int kMaskWidth = 1280;
inline constexpr int kMaskHeight = 720;

}  // namespace Content
