#pragma once
// The window's icon: the player's body, drawn by the content generator at this size and built
// into the binary, so the game reads no file beyond its content.

#include <cstdint>

namespace WindowIcon {

inline constexpr int kSize = 64;

// kSize x kSize pixels, row by row, 0xAARRGGBB with the colour not premultiplied.
extern const uint32_t kPixels[kSize * kSize];

}  // namespace WindowIcon
