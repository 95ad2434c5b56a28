// Where the content is found: content/ in the working directory as always, else beside the
// executable, else the installed folder relative to the executable, else content/ again so each
// missing file is reported under its usual name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "content.h"
#include "content_folder.h"
#include "harness.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kFiles{Content::kSpriteSheet, Content::kArenaMusic, Content::kDashSample};
const fs::path kInstalled = "../share/games/vostrik/content";

// A working directory, an executable's folder prefix/games and an install beside it.
struct Layout {
    const char* name;
    bool in_working_dir;
    int beside_executable;  // how many of kFiles are beside the executable, -1 for no folder
    int installed;          // the same for the installed folder
    const char* expected;   // relative to the scratch folder; "content/" stays as it is
};

void PrintTo(const Layout& l, std::ostream* out) { *out << l.name; }

void fill(const fs::path& folder, int count) {
    if (count < 0) return;
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) std::ofstream(folder / kFiles[i]) << "x";
}

const Layout kLayouts[] = {
    // The working directory's folder wins even when empty: the game behaves exactly as before.
    {"WorkingDirectory", true, 3, 3, "content/"},
    {"BesideExecutable", false, 3, 3, "prefix/games/content/"},
    {"Installed", false, -1, 3, "prefix/share/games/vostrik/content/"},
    {"InstalledWhenBesideLacksAFile", false, 2, 3, "prefix/share/games/vostrik/content/"},
    {"NoneHoldsEveryFile", false, 2, 2, "content/"},
    {"NoFolderAnywhere", false, -1, -1, "content/"},
};

class ContentFolder : public testing::TestWithParam<Layout> {};

TEST_P(ContentFolder, FirstThatHoldsTheContent) {
    const Layout& l = GetParam();
    harness::ScratchDir scratch;
    const fs::path root = scratch.path();
    const fs::path exe_dir = root / "prefix" / "games";
    fs::create_directories(root / "run");
    fs::create_directories(exe_dir);
    if (l.in_working_dir) fs::create_directories(root / "run" / "content");
    fill(exe_dir / "content", l.beside_executable);
    fill(exe_dir / kInstalled, l.installed);
    fs::current_path(root / "run");

    const std::string found = Util::find_content_folder(kFiles, exe_dir, kInstalled);
    // A folder found is named with the system's own separators: / here, \ on Windows.
    const std::string expected =
        l.expected == std::string("content/") ? "content/" : Util::utf8_of((root / l.expected).lexically_normal());
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ContentFolder, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentFolderWithoutInstall, AnEmptyInstalledPathIsNotTried) {
    harness::ScratchDir scratch;
    // The executable's folder joined with an empty path is that folder, here holding every file.
    fill(scratch.path() / "bin", 3);
    fs::create_directories(scratch.path() / "run");
    fs::current_path(scratch.path() / "run");
    EXPECT_EQ(Util::find_content_folder(kFiles, scratch.path() / "bin", ""), "content/");
}

// Unpacked to C:\Users\Jörg\Spiele and started from elsewhere: the folder is found and named in
// UTF-8, the text SDL opens files by, so the files in it open.
TEST(ContentFolderWithoutInstall, AFolderNamedWithNonAsciiLettersAndASpaceOpens) {
    harness::ScratchDir scratch;
    const std::string name = "Spiele J\xC3\xB6rg \xD0\x92\xD0\xBE\xD1\x81\xD1\x82\xD1\x80\xD0\xB8\xD0\xBA";
    const fs::path exe_dir = scratch.path() / Util::path_from_utf8(name) / "bin";
    fill(exe_dir / "content", 3);
    fs::create_directories(scratch.path() / "run");
    fs::current_path(scratch.path() / "run");

    const std::string found = Util::find_content_folder(kFiles, exe_dir, "");
    EXPECT_NE(found.find(name), std::string::npos) << found;
    SDL_RWops* file = SDL_RWFromFile((found + kFiles[0]).c_str(), "rb");
    ASSERT_NE(file, nullptr) << SDL_GetError();
    EXPECT_EQ(SDL_RWsize(file), 1);
    SDL_RWclose(file);
    EXPECT_EQ(Util::path_from_utf8(Util::utf8_of(exe_dir)), exe_dir) << "the two conversions undo each other";
}

}  // namespace
