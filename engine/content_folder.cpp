#include "content_folder.h"

#include <SDL2/SDL.h>

#include <system_error>

namespace Util {

namespace {

namespace fs = std::filesystem;

constexpr const char* kWorkingFolder = "content/";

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

std::string find_content_folder(const std::vector<std::string>& files, const fs::path& exe_dir,
                                const fs::path& installed) {
    std::error_code ec;
    if (fs::is_directory(kWorkingFolder, ec)) return kWorkingFolder;
    if (!exe_dir.empty()) {
        std::vector<fs::path> candidates{exe_dir / "content"};
        if (!installed.empty()) candidates.push_back(exe_dir / installed);
        for (const auto& c : candidates) {
            if (holds(c, files)) return utf8_of(c.lexically_normal() / "");
        }
    }
    return kWorkingFolder;
}

std::string find_content_folder(const std::vector<std::string>& files, const fs::path& installed) {
    fs::path exe_dir;
    if (char* base = SDL_GetBasePath()) {
        exe_dir = path_from_utf8(base);
        SDL_free(base);
    }
    return find_content_folder(files, exe_dir, installed);
}

}  // namespace Util
