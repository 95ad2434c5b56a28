#pragma once
// What every headless test stands on: a real Graphics on SDL's offscreen video driver and
// software renderer whose pixels can be read back, a scratch working directory with its own
// content/ folder, and a capture of what the code under test printed on standard error.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "graphics.h"

namespace harness {

// The content/ folder the build generated, and the source tree: wherever this clone and its build
// are, named in one file only, so every other test compiles the same in any folder.
std::filesystem::path built_content();
std::filesystem::path source_dir();

// A windowed 1280 x 720 picture without vsync, as the game's configuration but safe offscreen.
Graphics::Config window_config(int width = 1280, int height = 720);

// A fresh empty directory made the working directory for the life of the object, so "content/"
// resolves inside it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& path() const { return dir; }
    std::filesystem::path content() const { return dir / "content"; }

private:
    std::filesystem::path previous;
    std::filesystem::path dir;
};

// Collects everything written to file descriptor 2 while it lives.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    std::string text();  // what was written so far; stops the capture

private:
    int saved_fd = -1;
    std::filesystem::path folder;
    std::filesystem::path file;
    bool stopped = false;
};

// Writes a silent 16-bit mono WAV of the given length into content/ of the working directory;
// the mixer loads it both as a sample and as music.
void write_wav(const std::string& name, int milliseconds, int rate = 22050);

// The colour of cell n of the test sprite sheet: opaque and different for every cell, so a pixel
// tells which cell was drawn there.
uint32_t cell_colour(int cell);
// Writes content/sprites.png at the sheet's size, each 32 x 32 cell a solid cell_colour.
void write_cell_sheet();

// Writes a PNG into content/ of the working directory, filled by colour_at(x, y) -> 0xRRGGBBAA.
template <class F>
void write_png(const std::string& name, int w, int h, F colour_at);

}  // namespace harness

// Opens SDL's video and a real Graphics on it; pixel(x, y) reads the drawn picture as 0xRRGGBBAA.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    uint32_t pixel(int x, int y) const;

    std::unique_ptr<Graphics> graphics;
};

#include "harness_impl.h"
