// Where the content is found: content/ in the working directory as always, else beside the
// executable, else the installed folder relative to the executable, else content/ again so each
// missing file is reported under its usual name. Where none of those places is a folder at all the
// game does not start, and its one line names them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "content.h"
#include "content_folder.h"
#include "game.h"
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
    bool any_folder;        // whether the game may start
};

void PrintTo(const Layout& l, std::ostream* out) { *out << l.name; }

void fill(const fs::path& folder, int count) {
    if (count < 0) return;
    fs::create_directories(folder);
    for (int i = 0; i < count; ++i) std::ofstream(folder / kFiles[i]) << "x";
}

const Layout kLayouts[] = {
    // The working directory's folder wins even when empty: the game behaves exactly as before.
    {"WorkingDirectory", true, 3, 3, "content/", true},
    {"BesideExecutable", false, 3, 3, "prefix/games/content/", true},
    {"Installed", false, -1, 3, "prefix/share/games/vostrik/content/", true},
    {"InstalledWhenBesideLacksAFile", false, 2, 3, "prefix/share/games/vostrik/content/", true},
    // A damaged install still starts, and names each file it misses.
    {"NoneHoldsEveryFile", false, 2, 2, "content/", true},
    {"EmptyFolderBesideExecutable", false, 0, -1, "content/", true},
    {"NoFolderAnywhere", false, -1, -1, "content/", false},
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

    const Util::ContentLookup found = Util::find_content_folder(kFiles, exe_dir, kInstalled);
    // A folder found is named with the system's own separators: / here, \ on Windows.
    const std::string expected =
        l.expected == std::string("content/") ? "content/" : Util::utf8_of((root / l.expected).lexically_normal());
    EXPECT_EQ(found.folder, expected);
    EXPECT_EQ(found.any_folder, l.any_folder);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ContentFolder, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentFolderWithoutInstall, AnEmptyInstalledPathIsNotTried) {
    harness::ScratchDir scratch;
    // The executable's folder joined with an empty path is that folder, here holding every file.
    fill(scratch.path() / "bin", 3);
    fs::create_directories(scratch.path() / "run");
    fs::current_path(scratch.path() / "run");
    EXPECT_EQ(Util::find_content_folder(kFiles, scratch.path() / "bin", "").folder, "content/");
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

    const std::string found = Util::find_content_folder(kFiles, exe_dir, "").folder;
    EXPECT_NE(found.find(name), std::string::npos) << found;
    SDL_RWops* file = SDL_RWFromFile((found + kFiles[0]).c_str(), "rb");
    ASSERT_NE(file, nullptr) << SDL_GetError();
    EXPECT_EQ(SDL_RWsize(file), 1);
    SDL_RWclose(file);
    EXPECT_EQ(Util::path_from_utf8(Util::utf8_of(exe_dir)), exe_dir) << "the two conversions undo each other";
}

// The line of a start without content names every place looked in, in full and in order, each
// once: a game double-clicked in its own folder has that folder as its working directory.
TEST(ContentFolderWithoutInstall, NamesEachPlaceLookedInOnce) {
    harness::ScratchDir scratch;
    const fs::path root = scratch.path();
    const auto named = [](const fs::path& p) { return Util::utf8_of(p.lexically_normal()); };
    const fs::path exe_dir = root / "prefix" / "games";
    const Util::ContentLookup elsewhere = Util::find_content_folder(kFiles, exe_dir, kInstalled);
    EXPECT_FALSE(elsewhere.any_folder);
    EXPECT_EQ(elsewhere.places, (std::vector<std::string>{named(fs::current_path() / "content"),
                                                          named(exe_dir / "content"), named(exe_dir / kInstalled)}));
    EXPECT_EQ(elsewhere.places_text(), elsewhere.places[0] + ", " + elsewhere.places[1] + " or " + elsewhere.places[2]);

    const Util::ContentLookup here = Util::find_content_folder(kFiles, fs::current_path(), "");
    EXPECT_EQ(here.places, std::vector<std::string>{named(fs::current_path() / "content")});
    EXPECT_EQ(here.places_text(), here.places[0]);
}

// The game itself: with no content folder anywhere it does not start, and says where it looked in
// one line; with an empty one it starts as before, to name each file it cannot load.
TEST(ContentFolderWithoutInstall, NoFolderAnywhereIsAStartFailureAnEmptyOneIsNot) {
    for (const bool empty_folder : {false, true}) {
        SCOPED_TRACE(empty_folder ? "an empty content folder" : "no content folder");
        harness::ScratchDir scratch;
        if (empty_folder) fs::create_directories("content");
        Game::Config config;
        config.graphics = harness::window_config();
        config.graphics.title = "test";
        config.content_files = kFiles;
        // Beside the test's executable there is no content folder either.
        config.installed_content = "no-such-folder/content";
        Game game(config);
        const Util::ContentLookup lookup = Util::find_content_folder(kFiles, config.installed_content);
        if (empty_folder) {
            EXPECT_EQ(game.failure(), "");
            EXPECT_TRUE(game.start(nullptr));
        } else {
            ASSERT_EQ(lookup.places.size(), 3u);
            EXPECT_EQ(lookup.places[0], Util::utf8_of(fs::current_path() / "content"));
            EXPECT_EQ(game.failure(), "test cannot start: no content folder in " + lookup.places_text());
            EXPECT_FALSE(game.start(nullptr));
        }
    }
}

}  // namespace
