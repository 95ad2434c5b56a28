#pragma once
// Where the game's content folder is, chosen once at start-up. A game started from its menu or
// from another folder has no content/ in its working directory, so after that one the folder
// beside the executable is tried, then the installed data folder relative to the executable (so
// a relocated install still works). The answer is the prefix every loader puts before a name.

#include <filesystem>
#include <string>
#include <vector>

namespace Util {

// A path from UTF-8 text, as SDL hands out, and back: on Windows a path made from plain chars is
// read in the ANSI code page, which cannot name C:\Users\Jörg\Spiele\Vostrik.
std::filesystem::path path_from_utf8(const std::string& text);
std::string utf8_of(const std::filesystem::path& path);

// "content/" when that folder exists in the working directory; otherwise the first of
// exe_dir/content/ and exe_dir/installed/ that holds every one of files, in UTF-8 as SDL opens
// files; otherwise "content/", so each missing file is reported under its usual name. An empty
// installed is not tried.
std::string find_content_folder(const std::vector<std::string>& files, const std::filesystem::path& exe_dir,
                                const std::filesystem::path& installed);

// The same for the running executable's folder.
std::string find_content_folder(const std::vector<std::string>& files, const std::filesystem::path& installed);

}  // namespace Util
