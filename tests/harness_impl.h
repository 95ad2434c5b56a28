/*
 * Builds a PNG under content/ in the working directory, asking colour_at for each pixel as
 * 0xRRGGBBAA.
 */
#pragma once
#include <SDL2/SDL_image.h>

#include <filesystem>

namespace harness {

template <class F>
void write_png(const std::string& name, int w, int h, F colour_at) {
    std::filesystem::create_directories("content");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(surface, nullptr);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    // The pitch counts bytes and may include row padding, so pitch / 4, not w, steps down one row.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[y * (surface->pitch / 4) + x] = colour_at(x, y);
    ASSERT_EQ(IMG_SavePNG(surface, ("content/" + name).c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
}

}  // namespace harness
