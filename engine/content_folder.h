#pragma once
// Where the game's content folder is, chosen once at start-up. A game started from its menu or
// from another folder has no content/ in its working directory, so after that one the folder
// beside the executable is tried, then the installed data folder relative to the executable (so
// a relocated install still works). The answer is the prefix every loader puts before a name, and
// whether any of those places held a content folder at all: without one the game has nothing to
// show (an exe opened from inside its zip), which is a failure to start rather than a blank game.

#include <filesystem>
#include <string>
#include <vector>

namespace Util {

// A path from UTF-8 text, as SDL hands out, and back: on Windows a path made from plain chars is
// read in the ANSI code page, which cannot name C:\Users\Jörg\Spiele\Vostrik.
std::filesystem::path path_from_utf8(const std::string& text);
std::string utf8_of(const std::filesystem::path& path);

struct ContentLookup {
    // The prefix every loader puts before a name.
    std::string folder;
    // Whether any place looked in is a folder at all, complete or not.
    bool any_folder = false;
    // Every place looked in, in order and each once, in full and in UTF-8.
    std::vector<std::string> places;

    // The places as one list for a line: "A, B or C".
    std::string places_text() const;
};

// folder is "content/" when that folder exists in the working directory; otherwise the first of
// exe_dir/content/ and exe_dir/installed/ that holds every one of files, in UTF-8 as SDL opens
// files; otherwise "content/", so each missing file is reported under its usual name. An empty
// exe_dir or installed is not tried.
ContentLookup find_content_folder(const std::vector<std::string>& files, const std::filesystem::path& exe_dir,
                                  const std::filesystem::path& installed);

// The same for the running executable's folder.
ContentLookup find_content_folder(const std::vector<std::string>& files, const std::filesystem::path& installed);

}  // namespace Util
