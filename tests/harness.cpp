#include "harness.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace harness {

Graphics::Config window_config(int width, int height) {
    Graphics::Config config;
    config.fullscreen = false;
    config.vsync = false;
    config.title = "test";
    config.width = width;
    config.height = height;
    return config;
}

ScratchDir::ScratchDir() : previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vostrik-test-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    std::filesystem::current_path(dir);
}

ScratchDir::~ScratchDir() {
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

StderrCapture::StderrCapture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vostrik-stderr-XXXXXX").string();
    int fd = mkstemp(pattern.data());
    file = pattern;
    std::fflush(stderr);
    saved_fd = dup(2);
    dup2(fd, 2);
    close(fd);
}

std::string StderrCapture::text() {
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
    text();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace harness

void GraphicsTest::SetUp() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    graphics = std::make_unique<Graphics>(harness::window_config());
    ASSERT_NE(graphics->sdl_renderer(), nullptr) << SDL_GetError();
    graphics->clear();
}

void GraphicsTest::TearDown() {
    graphics.reset();
    SDL_Quit();
}

uint32_t GraphicsTest::pixel(int x, int y) const {
    uint32_t value = 0;
    const SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(graphics->sdl_renderer(), &r, SDL_PIXELFORMAT_RGBA8888, &value, 4);
    return value;
}
