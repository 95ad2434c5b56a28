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

std::string find_content_folder(const std::vector<std::string>& files, const fs::path& exe_dir,
                                const fs::path& installed) {
    std::error_code ec;
    if (fs::is_directory(kWorkingFolder, ec)) return kWorkingFolder;
    if (!exe_dir.empty()) {
        std::vector<fs::path> candidates{exe_dir / "content"};
        if (!installed.empty()) candidates.push_back(exe_dir / installed);
        for (const auto& c : candidates) {
            if (holds(c, files)) return (c.lexically_normal() / "").string();
        }
    }
    return kWorkingFolder;
}

std::string find_content_folder(const std::vector<std::string>& files, const fs::path& installed) {
    fs::path exe_dir;
    if (char* base = SDL_GetBasePath()) {
        exe_dir = base;
        SDL_free(base);
    }
    return find_content_folder(files, exe_dir, installed);
}

}  // namespace Util
