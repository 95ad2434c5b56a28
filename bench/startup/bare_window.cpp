// The least an SDL program does to show a picture, as the game asks for its window: SDL's video
// started, a desktop-fullscreen resizable OpenGL window of the game's picture size, an accelerated
// renderer with vertical sync, one frame presented. The start-up measure's yardsticks: built as
// is, the frame is only cleared; built with BARE_PICTURE, it also holds the two kinds of drawing
// the game's first picture has, a blended texture and coloured triangles. On a software renderer
// the first of each kind costs the time to compile its shader, which a cleared frame never pays.

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include <cstdio>

namespace {
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
#ifdef BARE_PICTURE
constexpr bool kDrawAPicture = true;
#else
constexpr bool kDrawAPicture = false;
#endif

void draw_a_picture(SDL_Renderer* renderer) {
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    if (!square) return;
    SDL_FillRect(square, nullptr, SDL_MapRGBA(square->format, 255, 160, 0, 192));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, square);
    SDL_FreeSurface(square);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Rect where{100, 100, 256, 256};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    const SDL_Vertex triangle[3] = {{{600.0f, 100.0f}, {255, 255, 255, 255}, {0.0f, 0.0f}},
                                    {{700.0f, 300.0f}, {128, 128, 255, 255}, {0.0f, 0.0f}},
                                    {{500.0f, 300.0f}, {255, 128, 128, 255}, {0.0f, 0.0f}}};
    SDL_RenderGeometry(renderer, nullptr, triangle, 3, nullptr, 0);
}
}  // namespace

int main() {
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (kDrawAPicture) draw_a_picture(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
