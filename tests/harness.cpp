/*
 * Gives tests a controlled world: temporary folders, generated content files, captured error
 * output and a window to draw on. The scratch directory and the capture change state of the whole
 * process, the working directory and descriptor 2, and their destructors put it back. The file
 * writers use paths relative to the working directory, so a scratch directory has to exist before
 * they run. The fixture opens SDL before its Graphics and closes them in reverse.
 */
#include "harness.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
// Windows opens text files with line-end translation unless told otherwise; here there is none.
constexpr int O_BINARY = 0;
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "content.h"

namespace harness {

std::filesystem::path built_content() { return std::filesystem::path(VOSTRIK_BUILD_DIR) / "content"; }
std::filesystem::path source_dir() { return VOSTRIK_SOURCE_DIR; }

Graphics::Config window_config(int width, int height) {
    Graphics::Config config;
    config.fullscreen = false;
    config.vsync = false;
    config.title = "test";
    config.width = width;
    config.height = height;
    return config;
}

uint32_t cell_colour(int cell) {
    const auto c = static_cast<uint32_t>(cell);
    // Red falls and green rises by 5 per cell. Cell 10 gives 205, 90 and 370 & 0xFF = 114, so
    // 0xCD5A72FF. Cells must stay within 0 to 43, as green passes 255 beyond that and spills into
    // red.
    return (255 - 5 * c) << 24 | (40 + 5 * c) << 16 | ((37 * c) & 0xFF) << 8 | 0xFF;
}

void write_cell_sheet() {
    write_png(Content::kSpriteSheet, Content::kSheetMinWidth, Content::kSheetMinHeight, [](int x, int y) {
        // Cells are numbered row by row. The division by the cell size has to come before the
        // multiplication, so that every pixel of a cell gets the same number.
        return cell_colour(y / Content::kCellSize * Content::kSheetColumns + x / Content::kCellSize);
    });
}

namespace {

// A folder in the system's temp folder that did not exist before: create_directory says whether
// it made the folder, so two tests never share one.
std::filesystem::path fresh_temp_folder(const std::string& stem) {
    std::random_device entropy;
    for (;;) {
        const auto candidate = std::filesystem::temp_directory_path() / (stem + std::to_string(entropy()));
        // A name already taken returns false and another is tried. Any other failure throws, so
        // the loop cannot spin on an unwritable folder.
        if (std::filesystem::create_directory(candidate)) return candidate;
    }
}

}  // namespace

ScratchDir::ScratchDir() : previous(std::filesystem::current_path()) {
    dir = fresh_temp_folder("vostrik-test-");
    std::filesystem::current_path(dir);
}

ScratchDir::~ScratchDir() {
    // Leave the folder before deleting it, since some systems refuse to remove a working
    // directory. Errors in the removal are ignored so that the destructor does not throw there.
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

StderrCapture::StderrCapture() {
    folder = fresh_temp_folder("vostrik-stderr-");
    file = folder / "stderr";
    const int fd = ::open(file.string().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_BINARY, 0600);
    // Flushing first sends text buffered earlier to the old target. Descriptor 2 is then saved and
    // pointed at the file, which stays open through it after fd is closed.
    std::fflush(stderr);
    saved_fd = dup(2);
    dup2(fd, 2);
    close(fd);
}

std::string StderrCapture::text() {
    // Only the first call flushes into the file and restores descriptor 2. Later calls just read
    // the same file again.
    if (!stopped) {
        std::fflush(stderr);
        dup2(saved_fd, 2);
        close(saved_fd);
        stopped = true;
    }
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

StderrCapture::~StderrCapture() {
    // Ends a capture nobody stopped, so descriptor 2 is restored and the file closed before its
    // folder goes.
    text();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void write_wav(const std::string& name, int milliseconds, int rate) {
    std::filesystem::create_directories("content");
    // At 22050 Hz, 100 ms gives 2205 frames and 4410 bytes. The product before the division must
    // fit 32 bits.
    const uint32_t frames = static_cast<uint32_t>(rate) * static_cast<uint32_t>(milliseconds) / 1000;
    const uint32_t data = frames * 2;
    std::ofstream out("content/" + name, std::ios::binary);
    // Numbers go out in the host's byte order, and WAV wants little-endian, so a little-endian
    // host is assumed.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples.
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);                                // format chunk size
    u16(1);                                 // PCM
    u16(1);                                 // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);   // bytes per second
    u16(2);                                 // bytes per frame
    u16(16);                                // bits per sample
    out.write("data", 4);
    u32(data);
    const std::string zeros(data, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

}  // namespace harness

void GraphicsTest::SetUp() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    graphics = std::make_unique<Graphics>(harness::window_config());
    ASSERT_NE(graphics->sdl_renderer(), nullptr) << SDL_GetError();
    graphics->clear();
}

void GraphicsTest::TearDown() {
    // The renderer and window have to go while SDL is still running.
    graphics.reset();
    SDL_Quit();
}

uint32_t GraphicsTest::pixel(int x, int y) const {
    uint32_t value = 0;
    const SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(graphics->sdl_renderer(), &r, SDL_PIXELFORMAT_RGBA8888, &value, 4);
    return value;
}
