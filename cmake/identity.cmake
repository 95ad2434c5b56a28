# What names the game to the system, read by every build alike: the one id of the desktop entry,
# the metainfo, the icon and the window's class, the copyright holders, and where the install
# puts the binary and the content (the game finds the content relative to its executable).
include(GNUInstallDirs)
set(VOSTRIK_APP_ID org.vostrik.Vostrik)
# Who holds the game's copyright: the package's copyright file and the Windows exe's details.
set(VOSTRIK_COPYRIGHT "2026 The Vostrik developers")
set(VOSTRIK_INSTALL_BINDIR games)
set(VOSTRIK_INSTALL_CONTENTDIR ${CMAKE_INSTALL_DATADIR}/games/vostrik/content)
file(RELATIVE_PATH VOSTRIK_INSTALLED_CONTENT /${VOSTRIK_INSTALL_BINDIR} /${VOSTRIK_INSTALL_CONTENTDIR})
