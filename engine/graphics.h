#pragma once
// The window, the renderer and everything drawn on them: colour primitives on a fixed logical
// picture, and named images loaded once from the content folder and copied plainly, mirrored or
// rotated. Colours are 0xRRGGBBAA and every primitive but the clear blends with what is drawn.

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Graphics {
public:
    struct Config {
        bool fullscreen = true;
        bool vsync = true;
        bool integer_scale = true;
        int32_t scale = 1;
        std::string title;
        int32_t width = 0;
        int32_t height = 0;
        // The folder the image names are taken from, with its trailing slash.
        std::string content_folder = "content/";
        // The window's icon: icon_size x icon_size pixels, 0xAARRGGBB, or none.
        const uint32_t* icon = nullptr;
        int32_t icon_size = 0;
    };

    struct Point {
        int32_t x, y;
    };

    // One point of a batch drawn by draw_pixels.
    struct Pixel {
        Point p;
        uint32_t colour;
    };

    // In pixels; copied field by field into an SDL_Rect where SDL takes one.
    struct Rect {
        int32_t x, y, w, h;
    };

    explicit Graphics(const Config& config);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void flip();
    // Whether flip has presented a picture yet.
    bool picture_shown() const { return presented; }
    void clear();
    void clear(uint32_t colour);
    void set_color(uint32_t colour);
    void toggle_fullscreen();
    void set_window_size();

    void draw_pixel(Point p, uint32_t colour);
    // The same picture as draw_pixel for each, in one draw call: where every call is costly (a
    // browser's WebGL) thousands of points cost about as much as one. Points outside the picture
    // are skipped.
    void draw_pixels(const std::vector<Pixel>& pixels);
    void draw_line(Point a, Point b, uint32_t colour);
    void draw_line_prim(Point a, Point b);
    // b is the corner diagonally opposite a, just outside the rectangle.
    void draw_rect(Point a, Point b, uint32_t colour, bool filled);
    void draw_circle(Point centre, int radius, uint32_t colour, bool filled);
    void draw_triangle(Point p1, Point p2, Point p3, uint32_t colour, bool filled);
    void draw_triangle_top(Point t, Point m, Point b);
    void draw_triangle_bottom(Point t, Point m, Point b);

    // The image cache: the content folder + name, loaded on first use; a failed load is reported once
    // and remembered as a null texture.
    SDL_Texture* load_image(const std::string& name);
    void blit(const std::string& name);
    void blit(const std::string& name, Rect src, Rect dst);
    void blit_flip(const std::string& name, Rect src, Rect dst, bool flip_h, bool flip_v);
    // angle in radians, clockwise on screen; centre relative to dst's top-left corner.
    void blit_rot(const std::string& name, Rect src, Rect dst, float angle, Point centre);

    bool fullscreen() const { return config.fullscreen; }
    int32_t width() const { return config.width; }
    int32_t height() const { return config.height; }
    std::size_t cached_images() const { return textures.size(); }
    // How many of the surroundings' pixels one picture pixel covers as shown (a browser page's CSS
    // pixels); 1 where the game owns its window. Set by the loop each frame.
    float shown_scale() const { return shown; }
    void set_shown_scale(float scale) { shown = scale; }
    // Why the window or its renderer could not be made; empty when both were.
    const std::string& get_failure() const { return failure; }
    SDL_Window* sdl_window() const { return window; }
    SDL_Renderer* sdl_renderer() const { return renderer; }

private:
    void set_icon();

    Config config;
    std::string failure;
    float shown = 1.0f;
    bool presented = false;
    std::unordered_map<std::string, SDL_Texture*> textures;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // draw_pixels' geometry and draw_circle's outline, kept so a batch reuses the memory of the last.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_Point> outline;
};
