/*
 * Draws the game's picture through an SDL renderer in logical pixels, which SDL scales to the
 * window. Construction makes the window, then the renderer, and stops at the first that fails with
 * the reason in failure, so get_failure is to be checked before drawing. Apart from draw_pixels,
 * whose vertices carry their own colours, the shapes store a colour in the renderer first, and the
 * line and triangle helpers draw with whatever was stored last. Images go through load_image,
 * whose cache owns the textures until the destructor runs. The finished picture is shown by flip.
 */
#include "graphics.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

#include "platform.h"
#include "util.h"

namespace {

SDL_Rect to_sdl(Graphics::Rect r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

}  // namespace

// config is this object's own copy, so the fullscreen setting can be changed here and by
// toggle_fullscreen without touching the caller's. On a failure the constructor still returns
// normally, with the pointers not yet made left null, which the destructor checks for.
Graphics::Graphics(const Config& cfg) : config(cfg) {
    Uint32 window_flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    // A page scales the canvas itself, keeping the picture at its logical size; a resizable
    // window there would follow the page's layout instead.
    if (!Platform::kOwnsWindow) {
        config.fullscreen = false;
        window_flags = SDL_WINDOW_OPENGL;
    }
    if (config.fullscreen) window_flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.scale * config.width, config.scale * config.height, window_flags);
    if (!window) {
        failure = std::string("the window could not be opened: ") + SDL_GetError();
        return;
    }
    set_icon();

    Uint32 renderer_flags = SDL_RENDERER_ACCELERATED;
    if (config.vsync) renderer_flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer = SDL_CreateRenderer(window, -1, renderer_flags);
    if (!renderer) {
        failure = std::string("the renderer could not be made: ") + SDL_GetError();
        return;
    }

    if (!config.fullscreen) set_window_size();
    // SDL reads this hint when a texture is created, so it has to be set before load_image makes
    // the first one; pixels then stay hard-edged when enlarged.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_RenderSetLogicalSize(renderer, config.width, config.height);
    // With whole-number scaling a 320 x 240 picture in a 1000 x 800 window is shown three times as
    // large, 960 x 720, with borders of 20 pixels at the sides and 40 above and below.
    SDL_RenderSetIntegerScale(renderer, config.integer_scale ? SDL_TRUE : SDL_FALSE);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Graphics::set_icon() {
    if (!config.icon || !window) return;
    // The surface borrows the caller's pixels without copying or changing them; the cast is there
    // because SDL takes a non-const pointer. A row is icon_size * 4 bytes, 128 for a 32-pixel
    // icon. The window keeps its own copy, so the surface can be freed at once.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(config.icon), config.icon_size,
                                                           config.icon_size, 32, config.icon_size * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The order matters: destroying a renderer frees its textures too, so they go first, and the
// renderer goes before the window it draws on. Failed loads sit in the cache as null and are
// skipped.
Graphics::~Graphics() {
    for (auto& [path, texture] : textures) {
        if (texture) SDL_DestroyTexture(texture);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
}

// After presenting, the old contents of the back buffer can't be relied on, so each picture has to
// be drawn in full.
void Graphics::flip() {
    SDL_RenderPresent(renderer);
    presented = true;
}

void Graphics::clear() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
}

void Graphics::clear(uint32_t colour) {
    set_color(colour);
    SDL_RenderClear(renderer);
}

// Splits 0xRRGGBBAA from the top byte down: 0xFF800040 gives red 255, green 128, blue 0 and alpha
// 64. The colour stays in the renderer until the next call that sets one.
void Graphics::set_color(uint32_t colour) {
    SDL_SetRenderDrawColor(renderer, colour >> 24, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// On a page the request goes to the page and config.fullscreen stays false, so fullscreen() speaks
// only of a window the game owns.
void Graphics::toggle_fullscreen() {
    if (!Platform::kOwnsWindow) return Platform::toggle_page_fullscreen();
    config.fullscreen = !config.fullscreen;
    if (config.fullscreen) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        // A window that started in fullscreen skipped this in the constructor, so its windowed
        // size and minimum are set here.
        set_window_size();
    }
}

// The minimum is one window unit per picture pixel, whatever the scale: 320 x 240 at scale 3 asks
// for 960 x 720 and can be shrunk to 320 x 240.
void Graphics::set_window_size() {
    SDL_SetWindowSize(window, config.scale * config.width, config.scale * config.height);
    SDL_SetWindowMinimumSize(window, config.width, config.height);
}

void Graphics::draw_pixel(Point p, uint32_t colour) {
    set_color(colour);
    SDL_RenderDrawPoint(renderer, p.x, p.y);
}

void Graphics::draw_pixels(const std::vector<Pixel>& pixels) {
    // Each point is a 1 x 1 square of two triangles, which covers exactly its pixel.
    vertices.clear();
    indices.clear();
    for (const Pixel& pixel : pixels) {
        const auto [x, y] = pixel.p;
        if (x < 0 || y < 0 || x >= config.width || y >= config.height) continue;
        // The casts keep the low eight bits, so no masks are needed: 0xFF800040 >> 16 is 0xFF80,
        // of which 0x80 remains as green.
        const SDL_Color colour{static_cast<Uint8>(pixel.colour >> 24), static_cast<Uint8>(pixel.colour >> 16),
                               static_cast<Uint8>(pixel.colour >> 8), static_cast<Uint8>(pixel.colour)};
        // Taken before the four corners are added, so the indices point at this pixel's own: the
        // second pixel kept starts at 4 and adds 4, 5, 6 and 4, 6, 7.
        const auto first = static_cast<int>(vertices.size());
        const float left = static_cast<float>(x), top = static_cast<float>(y);
        vertices.push_back({{left, top}, colour, {0, 0}});
        vertices.push_back({{left + 1, top}, colour, {0, 0}});
        vertices.push_back({{left + 1, top + 1}, colour, {0, 0}});
        vertices.push_back({{left, top + 1}, colour, {0, 0}});
        for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
    }
    if (indices.empty()) return;
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Graphics::draw_line(Point a, Point b, uint32_t colour) {
    set_color(colour);
    draw_line_prim(a, b);
}

// Steps one pixel at a time along the longer axis, so the line has no gaps, and includes both
// ends. The ends are put in ascending order first, so the same pixels come out whichever is given
// first. From (0, 0) to (3, 1) the slope is 1/3 and the rows are 0, 0, 1, 1.
void Graphics::draw_line_prim(Point a, Point b) {
    const int32_t dx = b.x - a.x;
    const int32_t dy = b.y - a.y;
    if (std::abs(dx) > std::abs(dy)) {
        const Point s = a.x <= b.x ? a : b;
        const Point e = a.x <= b.x ? b : a;
        // Here |dx| is greater than |dy|, so the ends differ in x and the divisor is at least 1.
        const float slope = static_cast<float>(e.y - s.y) / static_cast<float>(e.x - s.x);
        for (int32_t i = 0; i <= e.x - s.x; ++i) {
            SDL_RenderDrawPoint(renderer, s.x + i,
                                Util::round_half_away(static_cast<float>(i) * slope + static_cast<float>(s.y)));
        }
    } else {
        const Point s = a.y <= b.y ? a : b;
        const Point e = a.y <= b.y ? b : a;
        // Equal ends draw the single pixel; the slope is then never used.
        const float slope = e.y == s.y ? 0.0f : static_cast<float>(e.x - s.x) / static_cast<float>(e.y - s.y);
        for (int32_t i = 0; i <= e.y - s.y; ++i) {
            SDL_RenderDrawPoint(renderer,
                                Util::round_half_away(static_cast<float>(i) * slope + static_cast<float>(s.x)),
                                s.y + i);
        }
    }
}

void Graphics::draw_rect(Point a, Point b, uint32_t colour, bool filled) {
    set_color(colour);
    // The size is the plain difference of the corners: (2, 2) and (5, 4) give 3 x 2, covering
    // columns 2 to 4 and rows 2 to 3.
    const SDL_Rect r{a.x, a.y, b.x - a.x, b.y - a.y};
    if (filled) {
        SDL_RenderFillRect(renderer, &r);
    } else {
        SDL_RenderDrawRect(renderer, &r);
    }
}

// Walks one eighth of the circle, from (radius, 0) to the diagonal, in whole numbers and mirrors
// each step into the other eighths. Filled, the mirrored points are joined by horizontal lines.
// Radius 0 gives the centre pixel alone.
void Graphics::draw_circle(Point c, int radius, uint32_t colour, bool filled) {
    set_color(colour);
    if (radius < 0) return;
    int32_t x = radius;
    int32_t y = 0;
    int32_t err = 0;
    // An outline's points go to the renderer in one call: one call per step of the octant was a
    // draw call each on a GPU renderer, the costliest part of the ring in a browser.
    outline.clear();
    while (y <= x) {
        if (filled) {
            SDL_RenderDrawLine(renderer, c.x - x, c.y + y, c.x + x, c.y + y);
            SDL_RenderDrawLine(renderer, c.x - y, c.y + x, c.x + y, c.y + x);
            SDL_RenderDrawLine(renderer, c.x - x, c.y - y, c.x + x, c.y - y);
            SDL_RenderDrawLine(renderer, c.x - y, c.y - x, c.x + y, c.y - x);
        } else {
            outline.insert(outline.end(), {
                {c.x + x, c.y + y}, {c.x + y, c.y + x}, {c.x - y, c.y + x}, {c.x - x, c.y + y},
                {c.x - x, c.y - y}, {c.x - y, c.y - x}, {c.x + y, c.y - x}, {c.x + x, c.y - y},
            });
        }
        // err grows as y moves on, and x steps inwards once err reaches the x just drawn. Radius 5
        // visits (5, 0), (5, 1), (4, 2) and (3, 3), with err at 0, 3, 1 and 3.
        const int32_t used_x = x;
        y += 1;
        err += 2 * y + 1;
        if (err >= used_x) {
            x -= 1;
            err += 1 - 2 * x;
        }
    }
    if (!outline.empty()) SDL_RenderDrawPoints(renderer, outline.data(), static_cast<int>(outline.size()));
}

void Graphics::draw_triangle(Point p1, Point p2, Point p3, uint32_t colour, bool filled) {
    set_color(colour);
    if (!filled) {
        draw_line_prim(p1, p2);
        draw_line_prim(p2, p3);
        draw_line_prim(p3, p1);
        return;
    }
    Point v[3] = {p1, p2, p3};
    // From here t is the highest point, b the lowest and m between them; points on the same row
    // keep the order they were given in.
    std::stable_sort(v, v + 3, [](Point l, Point r) { return l.y < r.y; });
    const Point t = v[0], m = v[1], b = v[2];
    if (m.y == b.y) {
        draw_triangle_top(t, m, b);
    } else if (t.y == m.y) {
        draw_triangle_bottom(t, m, b);
    } else {
        // s is where the long edge from t to b crosses m's row. For (0, 0), (8, 4) and (4, 8) its
        // x is 0 + 4 * 4 / 8 = 2. Both flat cases are already ruled out, so b.y - t.y is above
        // zero.
        const Point s{t.x + ((b.x - t.x) * (m.y - t.y)) / (b.y - t.y), m.y};
        draw_triangle_top(t, m, s);
        draw_triangle_bottom(m, s, b);
    }
}

// Fills downwards from the apex t to the flat base between m and b, adding each edge's slope per
// row. The base ends may come in either order, since draw_line_prim sorts them. Apex (4, 0) over
// (0, 2) and (8, 2) gives columns 4 to 4, 2 to 6 and 0 to 8.
void Graphics::draw_triangle_top(Point t, Point m, Point b) {
    if (t.y > m.y) return;
    // A triangle flat on one row has no slope to follow: its single row is the apex pixel.
    const float step_l = m.y == t.y ? 0.0f : static_cast<float>(m.x - t.x) / static_cast<float>(m.y - t.y);
    const float step_r = b.y == t.y ? 0.0f : static_cast<float>(b.x - t.x) / static_cast<float>(b.y - t.y);
    float xl = static_cast<float>(t.x);
    float xr = static_cast<float>(t.x);
    for (int32_t y = t.y; y <= m.y; ++y) {
        draw_line_prim({Util::round_half_away(xl), y}, {Util::round_half_away(xr), y});
        xl += step_l;
        xr += step_r;
    }
}

// Fills upwards from the apex b towards the flat edge between t and m. It stops one row short of m
// because, in a split triangle, draw_triangle_top has drawn that row, and a translucent colour
// would show darker or lighter where it was laid twice.
void Graphics::draw_triangle_bottom(Point t, Point m, Point b) {
    if (m.y >= b.y) return;
    const float step_l = static_cast<float>(b.x - m.x) / static_cast<float>(b.y - m.y);
    const float step_r = static_cast<float>(b.x - t.x) / static_cast<float>(b.y - t.y);
    float xl = static_cast<float>(b.x);
    float xr = static_cast<float>(b.x);
    for (int32_t y = b.y; y > m.y; --y) {
        draw_line_prim({Util::round_half_away(xl), y}, {Util::round_half_away(xr), y});
        xl -= step_l;
        xr -= step_r;
    }
}

SDL_Texture* Graphics::load_image(const std::string& name) {
    const std::string path = config.content_folder + name;
    if (auto found = textures.find(path); found != textures.end()) return found->second;
    SDL_Surface* surface = IMG_Load(path.c_str());
    // A picture that decodes may still not become a texture (larger than the renderer allows, for
    // one): a failed load all the same, reported with SDL's reason.
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    // SDL_image leaves its errors where SDL_GetError finds them, so this one line serves both a
    // file that would not load and a texture that could not be made.
    if (!texture) std::fprintf(stderr, "Unable to load %s: %s\n", name.c_str(), SDL_GetError());
    textures.emplace(path, texture);
    SDL_FreeSurface(surface);
    return texture;
}

// Without rectangles the whole image is stretched over the whole picture. After a failed load SDL
// refuses the null texture and nothing is drawn, here and in the other copies.
void Graphics::blit(const std::string& name) { SDL_RenderCopy(renderer, load_image(name), nullptr, nullptr); }

void Graphics::blit(const std::string& name, Rect src, Rect dst) {
    SDL_Texture* texture = load_image(name);
    const SDL_Rect s = to_sdl(src), d = to_sdl(dst);
    SDL_RenderCopy(renderer, texture, &s, &d);
}

void Graphics::blit_flip(const std::string& name, Rect src, Rect dst, bool flip_h, bool flip_v) {
    SDL_Texture* texture = load_image(name);
    const SDL_Rect s = to_sdl(src), d = to_sdl(dst);
    // The flags combine, so both together turn the image by half a circle.
    int flip = SDL_FLIP_NONE;
    if (flip_h) flip |= SDL_FLIP_HORIZONTAL;
    if (flip_v) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyEx(renderer, texture, &s, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Graphics::blit_rot(const std::string& name, Rect src, Rect dst, float angle, Point centre) {
    SDL_Texture* texture = load_image(name);
    const SDL_Rect s = to_sdl(src), d = to_sdl(dst);
    const SDL_Point c{centre.x, centre.y};
    // SDL wants degrees: a quarter turn of pi / 2 comes out as about 90.
    const double degrees = static_cast<double>(180.0f * angle) / std::numbers::pi;
    SDL_RenderCopyEx(renderer, texture, &s, &d, degrees, &c, SDL_FLIP_NONE);
}
