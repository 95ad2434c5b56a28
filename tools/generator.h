#pragma once
// Shared pieces of the content generator: every picture and sound of the game is made here from
// code, so that nothing in content/ is a binary that nobody can rebuild.

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Gen {

// Pictures. Each returns a new ARGB32 surface that the caller destroys.
cairo_surface_t* make_sprites();
cairo_surface_t* make_font(const std::string& psf_gz_path);
cairo_surface_t* make_logo(const std::string& ttf_path);
cairo_surface_t* make_mask();

// The player's body centred on (cx, cy) with radius r; also the game's icon.
void draw_player(cairo_t* cr, double cx, double cy, double r);

// The game's icon from the player's body: hicolor PNGs of every size and the SVG under dir
// (<size>x<size>/apps/<id>.png, scalable/apps/<id>.svg), the window icon's pixels as a C++
// source for the binary, and the page's maskable icon as a PNG apart from the hicolor ones.
void write_icons(const std::filesystem::path& dir, const std::string& id,
                 const std::filesystem::path& window_icon_source, const std::filesystem::path& maskable);

// Writes a surface as PNG; throws on failure.
void write_png(cairo_surface_t* surface, const std::filesystem::path& path);

// Composes the generated pictures of content_dir into one scaled-up sheet for judging by eye.
void write_contact_sheet(const std::filesystem::path& content_dir, const std::filesystem::path& out);

// Sounds. All audio is made at this rate; it is the game's mixer rate, so nothing is resampled.
inline constexpr int kSampleRate = 22050;

struct Named {
    std::string name;
    std::vector<float> samples;  // mono, -1..1
};
std::vector<Named> make_sound_effects();

// 16-bit mono PCM WAV.
void write_wav(const std::vector<float>& mono, const std::filesystem::path& path);

struct Track {
    std::string name;
    std::vector<float> left, right;  // one full loop
};
Track make_turnon();
Track make_tunein();
Track make_dropout();

// Ogg Vorbis with a fixed stream serial number, so the same input gives the same bytes.
void write_ogg(const Track& track, int serial, const std::filesystem::path& path);

}  // namespace Gen
