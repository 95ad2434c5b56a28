// An image that decodes but cannot become a texture is a failed load like a missing file: one
// line with SDL's reason, remembered, never retried, drawn as nothing.

#include <SDL2/SDL_image.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "harness.h"

namespace {

// A PCX picture 0 pixels wide and 4 high, 24-bit. It decodes to a surface, but no renderer makes
// a texture without columns. (The software renderer of the tests takes any size, so a picture
// larger than the largest texture would load here.)
void write_pcx_without_columns(const std::string& name) {
    std::array<unsigned char, 128> header{};
    header[0] = 10;    // manufacturer
    header[1] = 5;     // version
    header[2] = 1;     // run-length encoded
    header[3] = 8;     // bits per plane
    header[8] = 0xFF;  // x max = -1 with x min = 0: no columns
    header[9] = 0xFF;
    header[10] = 3;    // y max: 4 rows
    header[65] = 3;    // planes
    std::filesystem::create_directories("content");
    std::ofstream("content/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
}

class ImageTextureTest : public GraphicsTest {
protected:
    harness::ScratchDir scratch;
};

TEST_F(ImageTextureTest, PictureThatCannotBecomeATextureIsReportedOnceWithSDLsReason) {
    write_pcx_without_columns("flat.pcx");
    SDL_Surface* surface = IMG_Load("content/flat.pcx");
    ASSERT_NE(surface, nullptr) << "the picture must decode: " << IMG_GetError();
    EXPECT_EQ(surface->w, 0);
    SDL_FreeSurface(surface);

    harness::StderrCapture err;
    EXPECT_EQ(graphics->load_image("flat.pcx"), nullptr);
    const std::string reason = SDL_GetError();
    EXPECT_FALSE(reason.empty());
    for (int i = 0; i < 3; ++i) graphics->blit("flat.pcx", {0, 0, 1, 4}, {10, 10, 32, 32});
    EXPECT_EQ(graphics->load_image("flat.pcx"), nullptr);
    EXPECT_EQ(pixel(20, 20), 0x000000FFu) << "nothing drawn";
    EXPECT_EQ(err.text(), "Unable to load flat.pcx: " + reason + "\n");
}

}  // namespace
