// vostrik-content: writes every content file of the game.
//
//   vostrik-content --out DIR NAME...   generate into DIR; NAME... are the files the build expects,
//                                       which must be exactly the game's list of content files
//   vostrik-content --sheet OUT DIR     compose the pictures of DIR into one contact sheet
//   vostrik-content --icons DIR ID SRC MASKABLE
//                                       the game's icon under DIR named ID, the window icon's
//                                       pixels as the C++ source SRC, and the page's maskable
//                                       icon as the PNG MASKABLE
//
// The output depends only on this source and the font files: fixed seeds, no clock.

#include "content.h"
#include "generator.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <future>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int usage() {
    std::fprintf(stderr,
                 "usage: vostrik-content --out DIR NAME...\n"
                 "       vostrik-content --sheet OUT.png DIR\n"
                 "       vostrik-content --icons DIR ID SOURCE.cpp MASKABLE.png\n");
    return 2;
}

// The build lists the outputs on its own; refuse to run if that list and the game's disagree,
// so a renamed or added file cannot silently go missing from the build's dependencies.
void check_names(const std::vector<std::string>& names) {
    std::set<std::string> expected, given(names.begin(), names.end());
    for (const auto& f : Content::kFiles) expected.emplace(f.name);
    if (expected == given && given.size() == names.size()) return;
    std::string msg = "the build's list of content files differs from the game's:";
    for (const auto& n : expected)
        if (!given.count(n)) msg += " missing " + n + ";";
    for (const auto& n : given)
        if (!expected.count(n)) msg += " unknown " + n + ";";
    throw std::runtime_error(msg);
}

void generate(const fs::path& dir) {
    fs::create_directories(dir);

    // The Vorbis encoder is the slow part; each track encodes on its own thread.
    auto track_job = [&dir](std::function<Gen::Track()> make, int serial) {
        return std::async(std::launch::async, [&dir, make, serial] {
            Gen::Track t = make();
            Gen::write_ogg(t, serial, dir / t.name);
        });
    };
    std::vector<std::future<void>> jobs;
    jobs.push_back(track_job(Gen::make_tunein, 0x56540001));
    jobs.push_back(track_job(Gen::make_turnon, 0x56540002));

    auto save = [&dir](cairo_surface_t* s, const char* name) {
        Gen::write_png(s, dir / name);
        cairo_surface_destroy(s);
    };
    save(Gen::make_sprites(), Content::kSpriteSheet);
    save(Gen::make_font(VOSTRIK_CONSOLE_FONT), Content::kFont);
    save(Gen::make_logo(VOSTRIK_LOGO_FONT), Content::kLogo);
    save(Gen::make_mask(), Content::kMask);
    for (const auto& s : Gen::make_sound_effects()) Gen::write_wav(s.samples, dir / s.name);
    Gen::Track dropout = Gen::make_dropout();
    Gen::write_ogg(dropout, 0x56540003, dir / dropout.name);

    for (auto& j : jobs) j.get();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 2 && args[0] == "--out") {
            check_names({args.begin() + 2, args.end()});
            generate(args[1]);
            return 0;
        }
        if (args.size() == 3 && args[0] == "--sheet") {
            Gen::write_contact_sheet(args[2], args[1]);
            return 0;
        }
        if (args.size() == 5 && args[0] == "--icons") {
            Gen::write_icons(args[1], args[2], args[3], args[4]);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vostrik-content: %s\n", e.what());
        return 1;
    }
    return usage();
}
