#pragma once
// The game's fixed settings: a 1280 x 720 logical picture, desktop fullscreen with vertical
// synchronisation, scaled to the whole display without the whole-multiple restriction.
// The picture size is Content's, which the content generator reads too; the world's origin is its
// centre.
// It also names the game to the desktop, carries the window's icon, and says which files make a
// content folder and where the install puts one.

#include "content.h"
#include "game.h"
#include "window_icon.h"

struct Config : Game::Config {
    Config() {
        graphics.title = "Vostrik";
        graphics.width = Content::kPictureWidth;
        graphics.height = Content::kPictureHeight;
        graphics.integer_scale = false;
        graphics.fullscreen = true;
        graphics.scale = 1;
        graphics.icon = WindowIcon::kPixels;
        graphics.icon_size = WindowIcon::kSize;
        // Both fixed by the build: the id is the desktop entry's; the folder is where the install
        // puts the content, relative to the executable.
        app_id = VOSTRIK_APP_ID;
        installed_content = VOSTRIK_INSTALLED_CONTENT;
        for (const auto& f : Content::kFiles) content_files.emplace_back(f.name);
    }
};

inline const Config kConfig;
