/*
 * Candidate places are tried in order and each one is recorded in a ContentLookup as it is tried,
 * so a failed start can list them. The working directory's folder wins by merely existing, while
 * those near the executable must hold the requested files.
 */
#include "content_folder.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <system_error>

namespace Util {

namespace {

namespace fs = std::filesystem;

constexpr const char* kWorkingFolder = "content/";

// With an empty list, an existing folder is enough; the error_code keeps a failed file query from
// throwing.
bool holds(const fs::path& folder, const std::vector<std::string>& files) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    for (const auto& f : files) {
        if (!fs::is_regular_file(folder / f, ec)) return false;
    }
    return true;
}

}  // namespace

fs::path path_from_utf8(const std::string& text) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string utf8_of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::string ContentLookup::places_text() const {
    std::string text;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Three places give ", " before the second and " or " before the third.
        if (i > 0) text += i + 1 == places.size() ? " or " : ", ";
        text += places[i];
    }
    return text;
}

ContentLookup find_content_folder(const std::vector<std::string>& files, const fs::path& exe_dir,
                                  const fs::path& installed) {
    ContentLookup lookup;
    std::error_code ec;
    const auto look_in = [&lookup, &ec](const fs::path& place) {
        lookup.any_folder = lookup.any_folder || fs::is_directory(place, ec);
        const std::string name = utf8_of(fs::absolute(place, ec).lexically_normal());
        if (std::find(lookup.places.begin(), lookup.places.end(), name) == lookup.places.end()) {
            lookup.places.push_back(name);
        }
    };
    // parent_path drops the trailing slash, so the same folder reached through exe_dir yields an
    // equal name and is listed once.
    look_in(fs::path(kWorkingFolder).parent_path());
    lookup.folder = kWorkingFolder;
    // Only the working folder has been looked in so far, so any_folder speaks for it alone.
    if (lookup.any_folder) return lookup;
    if (!exe_dir.empty()) {
        std::vector<fs::path> candidates{exe_dir / "content"};
        if (!installed.empty()) candidates.push_back(exe_dir / installed);
        for (const auto& c : candidates) {
            look_in(c);
            if (holds(c, files)) {
                // Appending "" restores the trailing separator: /g/bin/../share becomes /g/share/.
                lookup.folder = utf8_of(c.lexically_normal() / "");
                return lookup;
            }
        }
    }
    return lookup;
}

ContentLookup find_content_folder(const std::vector<std::string>& files, const fs::path& installed) {
    fs::path exe_dir;
    if (char* base = SDL_GetBasePath()) {
        exe_dir = path_from_utf8(base);
        SDL_free(base);
    }
    return find_content_folder(files, exe_dir, installed);
}

}  // namespace Util
